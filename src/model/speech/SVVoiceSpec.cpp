/*
 * Streams a voice's two names and four choices in one fixed field order, and maps the choices to
 * display texts and back by their position in shared tables. Read stores the numbers as they come,
 * so a choice outside its table survives a read and a write, and gives an empty text when its name
 * is asked for.
 */
#include "model/speech/SVVoiceSpec.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <array>
#include <cstddef>

namespace {

using NameTable = std::array<const char*, 5>;

// An entry's position is the stored value, so reordering these tables or inserting into them would
// change the meaning of voices already written.
constexpr NameTable kSpeedNames = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
constexpr NameTable kPitchNames = {"Very Low", "Low", "Normal", "High", "Very High"};
constexpr std::array<const char*, 4> kGenderNames = {"Male", "Female", "Neutral", "All Genders"};
constexpr NameTable kAgeNames = {"Toddler", "Youth", "Adult", "Old", "All Ages"};

template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, std::int32_t value)
{
    // For speed, 4 passes while 5 and -1 give an empty text; the sign has to be tested before the
    // cast to an unsigned index.
    if (value < 0 || value >= static_cast<std::int32_t>(N))
        return {};
    return names[static_cast<std::size_t>(value)];
}

template <std::size_t N>
std::int32_t ValueOf(const std::array<const char*, N>& names, const std::string& name, std::int32_t fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Compares the text, not the pointers: among the speeds "Fast" gives 3, while "fast" runs
        // through to the fallback.
        if (name == names[i])
            return static_cast<std::int32_t>(i);
    }
    return fallback;
}

} // namespace

void SVVoiceSpec::Read(SVIStream& stream)
{
    // Into temporaries: a record cut short changes nothing.
    std::string winVoice;
    std::string macVoice;
    int speed = 0;
    int pitch = 0;
    int gender = 0;
    int age = 0;
    stream.ReadString(winVoice);
    stream.ReadString(macVoice);
    stream.ReadInt(speed).ReadInt(pitch).ReadInt(gender).ReadInt(age);
    mWinVoice = std::move(winVoice);
    mMacVoice = std::move(macVoice);
    mSpeed = speed;
    mPitch = pitch;
    mGender = gender;
    mAge = age;
}

void SVVoiceSpec::Write(SVOStream& stream) const
{
    stream.WriteString(mWinVoice);
    stream.WriteString(mMacVoice);
    stream.WriteInt(mSpeed).WriteInt(mPitch).WriteInt(mGender).WriteInt(mAge);
}

// Two specs that differ in WinVoice alone count as equal, so a change to that name cannot be
// detected this way.
bool SVVoiceSpec::operator==(const SVVoiceSpec& other) const
{
    return mMacVoice == other.mMacVoice && mSpeed == other.mSpeed && mPitch == other.mPitch &&
           mGender == other.mGender && mAge == other.mAge;
}

std::string GetSpeedName(std::int32_t speed) { return NameOf(kSpeedNames, speed); }
std::string GetPitchName(std::int32_t pitch) { return NameOf(kPitchNames, pitch); }
std::string GetGenderName(std::int32_t gender) { return NameOf(kGenderNames, gender); }
std::string GetAgeName(std::int32_t age) { return NameOf(kAgeNames, age); }
// The fallbacks equal the member defaults of a new spec: "Medium", "Normal", "Male" and "Adult".
std::int32_t SpeedFromName(const std::string& name) { return ValueOf(kSpeedNames, name, 2); }
std::int32_t PitchFromName(const std::string& name) { return ValueOf(kPitchNames, name, 2); }
std::int32_t GenderFromName(const std::string& name) { return ValueOf(kGenderNames, name, 0); }
std::int32_t AgeFromName(const std::string& name) { return ValueOf(kAgeNames, name, 2); }
