#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// A voice of the speech synthesiser: the synthesiser's code and the voice's own.
struct SCVoiceSpec {
    std::uint32_t creator = 0;
    std::uint32_t id = 0;

    friend bool operator==(const SCVoiceSpec&, const SCVoiceSpec&) = default;
};

// What the synthesiser tells of one of its voices.
struct SCVoiceDescription {
    SCVoiceSpec voice;
    std::string name;       // "English (America)"
    std::string identifier; // the synthesiser's own name of the voice, "gmw/en-US"
    std::string language;   // its first language, "en-us"
    int gender = 0;         // 0 not given, 1 male, 2 female
    int age = 0;            // 0 when not given
};

// The system's voices, which are espeak-ng's installed voices here, each followed by a female
// voice of its own made with the synthesiser's female variant ("English (America), female",
// "gmw/en-US+f3"). Reading them is serialised, so any thread may ask.
namespace sv::platform {

inline constexpr int kVoiceNotFound = -244;
// The synthesiser's code in every voice spec, "espk".
inline constexpr std::uint32_t kSpeechSynthesizerCreator = 0x6573706B;

// The lock every use of the synthesiser library holds: it is not thread-safe.
std::mutex& SpeechLibraryMutex();
// The number of installed voices.
int CountVoices();
// The voice at the index, counted from 1 in the synthesiser's order; kVoiceNotFound outside it.
int GetIndVoice(int index, SCVoiceSpec& voice);
// The spec of the voice that the synthesiser names so. Its code is made from that name, so a
// voice keeps its spec on every machine and whatever else is installed.
SCVoiceSpec VoiceSpecForIdentifier(const std::string& identifier);
// The description of the installed voice with the spec; kVoiceNotFound when there is none.
int GetVoiceDescription(const SCVoiceSpec& voice, SCVoiceDescription& description);

} // namespace sv::platform
