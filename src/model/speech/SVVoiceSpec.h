#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <string>
#include <utility>

// The voice an actor speaks with: the other desktop platform's voice name (kept and written back
// unchanged), the system voice's identifier (8 bytes held as text; shorter means no voice),
// and the speed, pitch, gender and age choices (Speed 0 "Very Slow" to 4 "Very Fast", Pitch 0
// "Very Low" to 4 "Very High", Gender 0 "Male", 1 "Female", 2 "Neutral", 3 "All Genders", Age 0
// "Toddler" to 4 "All Ages"). Stream form, in field order: WinVoice and MacVoice as
// length-prefixed strings, then the four choices as 32-bit integers.
class SVVoiceSpec : public SVStreamObject {
public:
    SVVoiceSpec() = default;
    SVVoiceSpec(std::string macVoice, std::int32_t speed, std::int32_t pitch, std::int32_t gender, std::int32_t age)
        : mMacVoice(std::move(macVoice)), mSpeed(speed), mPitch(pitch), mGender(gender), mAge(age) {}
    SVVoiceSpec(std::string macVoice, std::string winVoice, std::int32_t speed, std::int32_t pitch,
                std::int32_t gender, std::int32_t age)
        : mWinVoice(std::move(winVoice)), mMacVoice(std::move(macVoice)), mSpeed(speed), mPitch(pitch),
          mGender(gender), mAge(age) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const std::string& GetWinVoice() const { return mWinVoice; }
    void SetWinVoice(std::string voice) { mWinVoice = std::move(voice); }
    const std::string& GetMacVoice() const { return mMacVoice; }
    void SetMacVoice(std::string voice) { mMacVoice = std::move(voice); }
    // Whether the system voice identifier names a voice (8 bytes or more).
    bool HasSystemVoice() const { return mMacVoice.size() >= 8; }
    std::int32_t GetSpeed() const { return mSpeed; }
    void SetSpeed(std::int32_t speed) { mSpeed = speed; }
    std::int32_t GetPitch() const { return mPitch; }
    void SetPitch(std::int32_t pitch) { mPitch = pitch; }
    std::int32_t GetGender() const { return mGender; }
    void SetGender(std::int32_t gender) { mGender = gender; }
    std::int32_t GetAge() const { return mAge; }
    void SetAge(std::int32_t age) { mAge = age; }

    // The system voice and the four choices; WinVoice is not compared.
    bool operator==(const SVVoiceSpec& other) const;
    bool operator!=(const SVVoiceSpec& other) const { return !(*this == other); }

private:
    std::string mWinVoice;
    std::string mMacVoice;
    std::int32_t mSpeed = 2;
    std::int32_t mPitch = 2;
    std::int32_t mGender = 0;
    std::int32_t mAge = 2;
};

// The choices' display texts ("" for a value outside the table), and back: the value whose
// text is exactly the one given (case matters), else the default (Speed 2, Pitch 2, Gender 0,
// Age 2).
std::string GetSpeedName(std::int32_t speed);
std::string GetPitchName(std::int32_t pitch);
std::string GetGenderName(std::int32_t gender);
std::string GetAgeName(std::int32_t age);
std::int32_t SpeedFromName(const std::string& name);
std::int32_t PitchFromName(const std::string& name);
std::int32_t GenderFromName(const std::string& name);
std::int32_t AgeFromName(const std::string& name);
