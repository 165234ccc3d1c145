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

// 32-bit FNV-1a.
std::uint32_t HashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The installed voices, listed once for the process (the synthesiser reads every voice file on
// disk for each listing), each followed by its female companion; the caller holds the library's
// lock.
const std::vector<SCVoiceDescription>& InstalledVoices() {
    static const std::vector<SCVoiceDescription> voices = [] {
        espeak_ng_InitializePath(nullptr);
        std::vector<SCVoiceDescription> listed;
        const espeak_VOICE** list = espeak_ListVoices(nullptr);
        for (int i = 0; list && list[i]; ++i) {
            const espeak_VOICE* installed = list[i];
            SCVoiceDescription description;
            description.identifier = Text(installed->identifier);
            description.voice = {sv::platform::kSpeechSynthesizerCreator, HashOf(description.identifier)};
            description.name = Text(installed->name);
            // The languages are a priority byte and a name, one after the other; the first counts.
            description.language =
                installed->languages && installed->languages[0] ? Text(installed->languages + 1) : "";
            description.gender = installed->gender <= 2 ? installed->gender : 0;
            description.age = installed->age;
            SCVoiceDescription female = description;
            female.identifier += kFemaleVariant;
            female.voice = {sv::platform::kSpeechSynthesizerCreator, HashOf(female.identifier)};
            female.name += kFemaleSuffix;
            female.gender = kFemale;
            listed.push_back(std::move(description));
            listed.push_back(std::move(female));
        }
        return listed;
    }();
    return voices;
}

} // namespace

namespace sv::platform {

std::mutex& SpeechLibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

int CountVoices() {
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    return static_cast<int>(InstalledVoices().size());
}

int GetIndVoice(int index, SCVoiceSpec& voice) {
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    const std::vector<SCVoiceDescription>& voices = InstalledVoices();
    if (index < 1 || index > static_cast<int>(voices.size()))
        return kVoiceNotFound;
    voice = voices[static_cast<std::size_t>(index - 1)].voice;
    return 0;
}

SCVoiceSpec VoiceSpecForIdentifier(const std::string& identifier) {
    return {kSpeechSynthesizerCreator, HashOf(identifier)};
}

int GetVoiceDescription(const SCVoiceSpec& voice, SCVoiceDescription& description) {
    if (voice.creator != kSpeechSynthesizerCreator)
        return kVoiceNotFound;
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    for (const SCVoiceDescription& installed : InstalledVoices()) {
        if (installed.voice == voice) {
            description = installed;
            return 0;
        }
    }
    return kVoiceNotFound;
}

} // namespace sv::platform
