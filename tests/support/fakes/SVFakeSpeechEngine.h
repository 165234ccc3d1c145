#pragma once

#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/SVVoiceSpec.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A speech engine for tests: a scripted voice table, and a record of every step it was asked to
// sound (the prepared text and resolved voice of an utterance, or an audio file's path). A step
// ends only when the test says so (Finish), as the platform's timer would report it.
class SVFakeSpeechEngine : public SVTextToSpeechEngine {
public:
    struct Step {
        std::string text;
        SVVoiceSpec voice;
        std::string audioFile;
    };

    SVFakeSpeechEngine() = default;
    explicit SVFakeSpeechEngine(std::vector<Voice> table) : voices(std::move(table)) {}

    std::vector<Voice> ListVoices() const override { return voices; }
    bool IsSpeaking() const override { return sounding && !paused; }
    void Pause() override { paused = sounding; }
    void Resume() override { paused = false; }
    void Stop() override {
        sounding = false;
        paused = false;
        ++stops;
    }
    bool IsPaused() const override { return paused; }

    // Ends the sounding step normally: the latest client hears of it.
    void Finish() {
        sounding = false;
        paused = false;
        ReportSpeechDone();
    }

    std::vector<Voice> voices;
    std::vector<Step> steps;
    bool sounding = false;
    bool paused = false;
    int stops = 0;

protected:
    void SpeakPrepared(const std::string& text, const SVVoiceSpec& voice) override {
        steps.push_back({text, voice, {}});
        sounding = true;
    }
    void PlayFile(const std::string& path) override {
        steps.push_back({{}, {}, path});
        sounding = true;
    }
};

// Installs an engine as the process's for the scope's life; the engine before it comes back.
template <class Engine = SVFakeSpeechEngine>
class SVScopedSpeechEngine {
public:
    template <class... Args>
    explicit SVScopedSpeechEngine(Args&&... args) {
        auto engine = std::make_unique<Engine>(std::forward<Args>(args)...);
        mEngine = engine.get();
        mBefore = SVTextToSpeechEngine::SetInstance(nullptr);
        SVTextToSpeechEngine::SetInstance(std::move(engine));
    }
    ~SVScopedSpeechEngine() {
        SVTextToSpeechEngine::SetInstance(nullptr);
        SVTextToSpeechEngine::SetInstance(std::move(mBefore));
    }
    SVScopedSpeechEngine(const SVScopedSpeechEngine&) = delete;
    SVScopedSpeechEngine& operator=(const SVScopedSpeechEngine&) = delete;

    Engine& operator*() const { return *mEngine; }
    Engine* operator->() const { return mEngine; }

private:
    Engine* mEngine = nullptr;
    std::unique_ptr<SVTextToSpeechEngine> mBefore;
};
