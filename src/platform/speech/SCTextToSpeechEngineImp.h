#pragma once

#include "platform/speech/SCAudioSink.h"
#include "platform/speech/SCSpeechVoices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class SCSpeechWorker;

// One installed system voice as the engine lists it: the 8-byte identifier text of its voice
// spec, its name, its gender (0 not given, 1 male, 2 female) and age in years (0 not given).
struct SCSpeechVoice {
    std::string identifier;
    std::string name;
    int gender = 0;
    int age = 0;
};

// The system's speech engine: espeak-ng's voices, synthesised to PCM on one worker thread (the
// library is not thread-safe), and MP3 files decoded there by libmpg123; the sound goes to an
// audio sink. A step's end, normal or failed, only sets a flag, whatever thread it comes from;
// a 50 ms timer on the main thread turns the flag into the done call, so the client never runs
// on another thread. A step that cannot sound (a synthesis, decoding or sink failure) still
// ends, so that whoever waits for it moves on. Every operation but the worker's belongs to the
// main thread.
class SCTextToSpeechEngineImp {
public:
    static constexpr int kTickMilliseconds = 50;

    // Starts the synthesiser and the timer; throws std::runtime_error when espeak-ng cannot be
    // started. The done call runs on the main thread at the end of each step.
    SCTextToSpeechEngineImp(std::unique_ptr<SCAudioSink> sink, std::function<void()> done);
    ~SCTextToSpeechEngineImp();
    SCTextToSpeechEngineImp(const SCTextToSpeechEngineImp&) = delete;
    SCTextToSpeechEngineImp& operator=(const SCTextToSpeechEngineImp&) = delete;

    // The installed voices in name order (equal names in the synthesiser's order), listed when
    // first asked for: a launch that never speaks never lists them.
    const std::vector<SCSpeechVoice>& GetVoices() const;
    // The name of the voice of the identifier; "" when it is shorter than 8 bytes or unknown.
    std::string GetVoiceName(const std::string& identifier) const;
    // The first listed identifier of the name; "" when none.
    std::string FindVoice(const std::string& name) const;
    // The 8-byte identifier text of a voice spec: the creator code, then the voice's code, each
    // 32 bits in host order.
    static std::string MakeVoiceText(const SCVoiceSpec& voice);
    // Words per minute for Speed 0 to 4 (80, 130, 175, 240, 320) and the pitch for Pitch 0 to 4
    // (40, 45, 50, 55, 60); the middle value outside the range.
    static int RateForSpeed(int speed);
    static int PitchForPitch(int pitch);

    // Speaks the text with the voice of the identifier (the synthesiser's default voice when
    // it names none) in place of whatever sounds.
    void Speak(const std::string& text, const std::string& voice, int speed, int pitch);
    // Plays the MP3 file in place of whatever sounds.
    void PlayAudioFile(const std::string& path);
    bool IsSpeaking() const { return mSounding && !mPaused; }
    void Pause();
    void Resume();
    // Ends whatever sounds; no done call follows for it.
    void Stop();
    bool IsPaused() const { return mSounding && mPaused; }

    // Told, in place of the done call, when a step failed because nothing can sound, with what
    // to tell the writer; without it such a step ends as any other.
    void SetFailureHandler(std::function<void(const std::string&)> failed) { mFailed = std::move(failed); }

    // What the timer runs: the done call (or the failure call) when the current step has ended.
    void Tick();

    // For the worker: whether the step is still the current one, and with the sink under the
    // engine's lock when it is.
    bool WithSink(unsigned step, const std::function<void(SCAudioSink&)>& use);
    void StepFailed(unsigned step);

private:
    unsigned NextStep();

    std::unique_ptr<SCAudioSink> mSink;
    std::function<void()> mDone;
    std::function<void(const std::string&)> mFailed;
    mutable std::optional<std::vector<SCSpeechVoice>> mVoices;
    std::mutex mSinkMutex;
    std::atomic<unsigned> mStep{0};
    std::atomic<unsigned> mEndedStep{0}; // the step whose end is to be reported; 0 for none
    std::atomic<unsigned> mFailedStep{0}; // the step the sink failed; 0 for none
    bool mSounding = false;
    bool mPaused = false;
    std::unique_ptr<SCSpeechWorker> mWorker;
    std::unique_ptr<QTimer> mTimer;
};
