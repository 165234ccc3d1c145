#include "platform/speech/SCSpeechVoices.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <vector>

namespace {

// The installed voices as the synthesiser lists them; the caller holds the lock, and the list is
// valid until the next listing.
std::vector<const espeak_VOICE*> ListVoices() {
    static std::once_flag pathSet;
    std::call_once(pathSet, [] { espeak_ng_InitializePath(nullptr); });
    std::vector<const espeak_VOICE*> voices;
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i)
        voices.push_back(list[i]);
    return voices;
}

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
    const std::vector<const espeak_VOICE*> voices = ListVoices();
    if (index < 1 || index > static_cast<int>(voices.size()))
        return kVoiceNotFound;
    voice = VoiceSpecForIdentifier(Text(voices[index - 1]->identifier));
    return 0;
}

SCVoiceSpec VoiceSpecForIdentifier(const std::string& identifier) {
    return {kSpeechSynthesizerCreator, HashOf(identifier)};
}

int GetVoiceDescription(const SCVoiceSpec& voice, SCVoiceDescription& description) {
    if (voice.creator != kSpeechSynthesizerCreator)
        return kVoiceNotFound;
    std::lock_guard<std::mutex> lock(SpeechLibraryMutex());
    for (const espeak_VOICE* installed : ListVoices()) {
        const std::string identifier = Text(installed->identifier);
        if (HashOf(identifier) != voice.id)
            continue;
        description.voice = voice;
        description.name = Text(installed->name);
        description.identifier = identifier;
        // The languages are a priority byte and a name, one after the other; the first counts.
        description.language = installed->languages && installed->languages[0] ? Text(installed->languages + 1) : "";
        description.gender = installed->gender <= 2 ? installed->gender : 0;
        description.age = installed->age;
        return 0;
    }
    return kVoiceNotFound;
}

} // namespace sv::platform
