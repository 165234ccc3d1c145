#include "model/speech/SVTextToSpeechEngine.h"

#include "core/kernel/SVException.h"

#include <utility>

SVTextToSpeechEngine::~SVTextToSpeechEngine() = default;

std::string SVTextToSpeechEngine::GetVoiceId(const std::string& name) const {
    for (const Voice& voice : ListVoices()) {
        if (voice.name == name)
            return voice.identifier;
    }
    return name;
}

std::string SVTextToSpeechEngine::GetVoiceName(const std::string& identifier) const {
    if (identifier.empty())
        return {};
    for (const Voice& voice : ListVoices()) {
        if (voice.identifier == identifier)
            return voice.name;
    }
    return identifier;
}

std::unique_ptr<SVTextToSpeechEngine>& SVTextToSpeechEngine::InstanceRef() {
    static std::unique_ptr<SVTextToSpeechEngine> instance;
    return instance;
}

SVTextToSpeechEngine* SVTextToSpeechEngine::FindInstance() {
    return InstanceRef().get();
}

SVTextToSpeechEngine& SVTextToSpeechEngine::GetInstance() {
    SVTextToSpeechEngine* engine = FindInstance();
    if (!engine)
        throw SVTextToSpeechException();
    return *engine;
}

std::unique_ptr<SVTextToSpeechEngine>
SVTextToSpeechEngine::SetInstance(std::unique_ptr<SVTextToSpeechEngine> engine) {
    std::swap(InstanceRef(), engine);
    return engine;
}
