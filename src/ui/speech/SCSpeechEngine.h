#pragma once

#include "model/speech/SVTextToSpeechEngine.h"

#include <memory>

class SCAudioSink;
class SVPageNumberSpeaker;
class SCTextToSpeechEngineImp;

// The process's speech engine over the platform's: espeak-ng's voices, its synthesis and the
// MP3 playback, sounding through the given sink. The platform's done report becomes the
// engine's, on the main thread. While it lives, "Say Page Number" speaks the page.
class SCSpeechEngine : public SVTextToSpeechEngine {
public:
    // Throws std::runtime_error when the synthesiser cannot be started.
    explicit SCSpeechEngine(std::unique_ptr<SCAudioSink> sink);
    ~SCSpeechEngine() override;

    std::vector<Voice> ListVoices() const override;
    bool IsSpeaking() const override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    bool IsPaused() const override;

    // The engine of the interactive program, sounding through Qt's audio output: what the
    // application's speech-engine maker makes.
    static std::unique_ptr<SVTextToSpeechEngine> MakeForProgram();

protected:
    void SpeakPrepared(const std::string& text, const SVVoiceSpec& voice) override;
    void PlayFile(const std::string& path) override;

private:
    std::unique_ptr<SCTextToSpeechEngineImp> mImp;
    std::unique_ptr<SVPageNumberSpeaker> mPageNumberSpeaker;
};
