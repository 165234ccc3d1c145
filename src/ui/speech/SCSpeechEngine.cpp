/*
 * Adapts the general speech engine to the platform implementation: calls are passed on to mImp,
 * and its done and failure callbacks come back as the base class's reports.
 */
#include "ui/speech/SCSpeechEngine.h"

#include "model/speech/tableread/SVPageNumberSpeaker.h"
#include "platform/speech/SCQtAudioSink.h"
#include "platform/speech/SCTextToSpeechEngineImp.h"

SCSpeechEngine::SCSpeechEngine(std::unique_ptr<SCAudioSink> sink)
    : mImp(std::make_unique<SCTextToSpeechEngineImp>(std::move(sink), [this] { ReportSpeechDone(); })),
      mPageNumberSpeaker(std::make_unique<SVPageNumberSpeaker>())
{
    // Both callbacks capture this, which holds because the engine owns mImp and destroys it before
    // its own base class part.
    mImp->SetFailureHandler([this](const std::string& reason) { ReportSpeechFailed(reason); });
}

// Defined here because unique_ptr has to see the full types it deletes, and the header only
// forward-declares them.
SCSpeechEngine::~SCSpeechEngine() = default;

std::vector<SVTextToSpeechEngine::Voice> SCSpeechEngine::ListVoices() const
{
    std::vector<Voice> voices;
    voices.reserve(mImp->GetVoices().size());
    for (const SCSpeechVoice& voice : mImp->GetVoices())
        voices.push_back({voice.identifier, voice.name, voice.gender, voice.age});
    return voices;
}

bool SCSpeechEngine::IsSpeaking() const { return mImp->IsSpeaking(); }
void SCSpeechEngine::Pause() { mImp->Pause(); }
void SCSpeechEngine::Resume() { mImp->Resume(); }
void SCSpeechEngine::Stop() { mImp->Stop(); }
bool SCSpeechEngine::IsPaused() const { return mImp->IsPaused(); }

void SCSpeechEngine::SpeakPrepared(const std::string& text, const SVVoiceSpec& voice)
{
    mImp->Speak(text, voice.GetMacVoice(), voice.GetSpeed(), voice.GetPitch());
}

void SCSpeechEngine::PlayFile(const std::string& path)
{
    mImp->PlayAudioFile(path);
}

std::unique_ptr<SVTextToSpeechEngine> SCSpeechEngine::MakeForProgram()
{
    return std::make_unique<SCSpeechEngine>(std::make_unique<SCQtAudioSink>());
}
