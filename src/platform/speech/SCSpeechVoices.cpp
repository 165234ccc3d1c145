#include "platform/speech/SCSpeechVoices.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <vector>

namespace {

// The synthesiser's female variant given to each of its voices as a voice of its own: the
// language voices are all men's.
constexpr char kFemaleVariant[] = "+f3";
constexpr char kFemaleSuffix[] = ", female";
constexpr int kFemale = 2;

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// One voice as it is offered: the language voices in the synthesiser's order, each followed by
// its female companion.
struct InstalledVoice {
    std::string identifier;
    std::string name;
    std::string language;
    int gender = 0;
    int age = 0;
};

// The installed voices; the caller holds the lock.
std::vector<InstalledVoice> ListVoices() {
    static std::once_flag pathSet;
    std::call_once(pathSet, [] { espeak_ng_InitializePath(nullptr); });
    std::vector<InstalledVoice> voices;
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        const espeak_VOICE& listed = *list[i];
        InstalledVoice voice;
        voice.identifier = Text(listed.identifier);
        voice.name = Text(listed.name);
        // The languages are a priority byte and a name, one after the other; the first counts.
        voice.language = listed.languages && listed.languages[0] ? Text(listed.languages + 1) : "";
        voice.gender = listed.gender <= 2 ? listed.gender : 0;
        voice.age = listed.age;
        InstalledVoice female = voice;
        female.identifier += kFemaleVariant;
        female.name += kFemaleSuffix;
        female.gender = kFemale;
        voices.push_back(std::move(voice));
        voices.push_back(std::move(female));
    }
    return voices;
}

// 32-bit FNV-1a.
std::uint32_t HashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

namespace sv::platform {

std::mutex& SpeechLibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

int CountVoices() {
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    return static_cast<int>(ListVoices().size());
}

int GetIndVoice(int index, SCVoiceSpec& voice) {
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    const std::vector<InstalledVoice> voices = ListVoices();
    if (index < 1 || index > static_cast<int>(voices.size()))
        return kVoiceNotFound;
    voice = VoiceSpecForIdentifier(voices[static_cast<std::size_t>(index - 1)].identifier);
    return 0;
}

SCVoiceSpec VoiceSpecForIdentifier(const std::string& identifier) {
    return {kSpeechSynthesizerCreator, HashOf(identifier)};
}

int GetVoiceDescription(const SCVoiceSpec& voice, SCVoiceDescription& description) {
    if (voice.creator != kSpeechSynthesizerCreator)
        return kVoiceNotFound;
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    for (const InstalledVoice& installed : ListVoices()) {
        if (HashOf(installed.identifier) != voice.id)
            continue;
        description.voice = voice;
        description.name = installed.name;
        description.identifier = installed.identifier;
        description.language = installed.language;
        description.gender = installed.gender;
        description.age = installed.age;
        return 0;
    }
    return kVoiceNotFound;
}

} // namespace sv::platform
