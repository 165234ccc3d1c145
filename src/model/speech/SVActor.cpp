/*
 * Implements a named voice: its moves, its stream form, and the choice of installed voices for the
 * default actors. Default actors come from a fixed table, each row resolved against the engine's
 * voice list by exact name first, then by gender and nearest age. Without an engine the search
 * gives an empty identifier.
 */
#include "model/speech/SVActor.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/speech/SVTextToSpeechEngine.h"

#include <utility>

// The base and the voice are copied, since other is an lvalue here; the body then clears the
// source's texts. Its remaining voice settings stay as they were.
SVActor::SVActor(SVActor&& other) : SVNameObject(other), mVoice(other.mVoice)
{
    // A move leaves the source's texts empty.
    other.SetName(std::string());
    other.mVoice.SetWinVoice(std::string());
    other.mVoice.SetMacVoice(std::string());
}

SVActor& SVActor::operator=(SVActor&& other)
{
    // Without this test a self-move would clear the actor's own name and voices.
    if (this != &other) {
        SVNameObject::operator=(other);
        mVoice = other.mVoice;
        other.SetName(std::string());
        other.mVoice.SetWinVoice(std::string());
        other.mVoice.SetMacVoice(std::string());
    }
    return *this;
}

void SVActor::Read(SVIStream& stream)
{
    // Both parts are read into locals first, so an exception from either read leaves the actor
    // unchanged.
    SVNameObject name;
    name.Read(stream);
    SVVoiceSpec voice;
    stream.ReadObject(voice);
    SetName(name.GetName());
    mVoice = voice;
}

void SVActor::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteObject(mVoice);
}

namespace {

// The years a voice without an age counts as: an adult's, as the grown-up rows ask.
constexpr int kAdultYears = 36;

// Windows registry paths of speech voices. They are stored in the actor as they stand, without a
// lookup among the installed voices.
constexpr const char* kMikeToken = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMike";
constexpr const char* kSamToken = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSSam";
constexpr const char* kMaryToken = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMary";

// Gender and years matter just when the preferred voice is not listed by its exact name.
struct DefaultActorRow {
    const char* name;
    const char* preferredVoice;
    int gender; // 1 male, 2 female
    int years;
    const char* winVoice;
    int speed;
    int pitch;
};

// The rows in order; the women and girls speak with the synthesiser's female voices, and the
// two girls share theirs.
constexpr DefaultActorRow kDefaultActors[] = {
    {"Man 1", "English (America)", 1, 36, kMikeToken, 2, 3},
    {"Man 2", "English (Great Britain)", 1, 36, kSamToken, 2, 2},
    {"Woman 1", "English (America, New York City), female", 2, 36, kMaryToken, 2, 2},
    {"Woman 2", "English (Received Pronunciation), female", 2, 36, kMaryToken, 2, 2},
    {"Boy 1", "English (Scotland)", 1, 6, kMikeToken, 2, 3},
    {"Boy 2", "English (Caribbean)", 1, 6, kMaryToken, 2, 1},
    {"Girl 1", "English (Caribbean), female", 2, 6, kMaryToken, 2, 2},
    {"Girl 2", "English (Caribbean), female", 2, 6, kMaryToken, 2, 3},
    {"Old Man", "English (Lancaster)", 1, 66, kSamToken, 2, 2},
    {"Old Woman", "English (West Midlands), female", 2, 66, kMaryToken, 1, 2},
};

int Distance(const SVTextToSpeechEngine::Voice& voice, int years)
{
    // A voice without an age is taken as 36, so for a wanted age of 66 its distance is 30.
    const int age = voice.age > 0 ? voice.age : kAdultYears;
    return age > years ? age - years : years - age;
}

} // namespace

std::string SVActor::FindSystemVoice(const std::string& preferredName, int gender, int age)
{
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    if (!engine)
        return {};
    const std::vector<SVTextToSpeechEngine::Voice> voices = engine->ListVoices();
    if (voices.empty())
        return {};
    // An exact name wins whatever the voice's gender or age.
    for (const auto& voice : voices) {
        if (voice.name == preferredName)
            return voice.identifier;
    }
    // Starts at the first voice, possibly of the wrong gender; the first voice of the right gender
    // replaces it regardless of age. Wanting a woman of 36 from a man of 36 and women of 60, 30
    // and 42 picks 60, then 30, and keeps 30 because 42 is equally far.
    const SVTextToSpeechEngine::Voice* best = &voices.front();
    for (const auto& voice : voices) {
        if (voice.gender != gender)
            continue;
        if (best->gender == gender && Distance(voice, age) >= Distance(*best, age))
            continue;
        best = &voice;
    }
    return best->identifier;
}

std::vector<SVActor> SVActor::GetDefaultActors()
{
    std::vector<SVActor> actors;
    if (!SVTextToSpeechEngine::IsAvailable())
        return actors;
    for (const DefaultActorRow& row : kDefaultActors) {
        // When the engine lists no voices the identifier is empty, but the actor is still made.
        SVVoiceSpec voice(FindSystemVoice(row.preferredVoice, row.gender, row.years), row.winVoice, row.speed,
                          row.pitch, 0, 2);
        actors.emplace_back(row.name, voice);
    }
    return actors;
}
