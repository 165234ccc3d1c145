/*
 * Runs speech and MP3 playback as numbered steps: the main thread takes a new number and posts a
 * job, and the worker feeds samples to the sink for as long as that number is current. Replacing
 * or stopping a step only moves the number on; the old job finds itself out of date at its next
 * use of the sink and ends. mSinkMutex guards the number together with the sink. Ends travel back
 * through atomics that Tick reads. The worker takes mSinkMutex while holding the library lock, so
 * the library must not be entered with mSinkMutex held.
 */
#include "platform/speech/SCTextToSpeechEngineImp.h"

#include "platform/speech/SCMp3Decoder.h"
#include "platform/speech/SCSpeechWorker.h"
#include "platform/speech/SCVoiceDescriptionCache.h"

#include <QTimer>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::array<int, 5> kRates = {80, 130, 175, 240, 320};
constexpr std::array<int, 5> kPitches = {40, 45, 50, 55, 60};

// A choice of 5 or -1 takes table[2], which is 175 as a rate and 50 as a pitch.
int FromTable(const std::array<int, 5>& table, int choice)
{
    return choice >= 0 && choice < 5 ? table[static_cast<std::size_t>(choice)] : table[2];
}

// The synthesiser's own name of the voice of an identifier text; "" for none.
std::string SynthesizerVoiceOf(const std::string& identifier)
{
    // The two copies below read 8 bytes, so a shorter text would be read past its end.
    if (identifier.size() < 8)
        return {};
    SCVoiceSpec voice;
    std::memcpy(&voice.creator, identifier.data(), 4);
    std::memcpy(&voice.id, identifier.data() + 4, 4);
    SCVoiceDescription description;
    if (sv::platform::GetCachedVoiceDescription(voice, description) != 0)
        return {};
    return description.identifier;
}

// Reaches OnSamples as the user data of the synthesis. It lives on the job's stack, which is
// enough because the library is started in synchronous mode and calls back only before
// espeak_Synth returns.
struct SynthesisStep {
    SCTextToSpeechEngineImp* engine;
    unsigned step;
};

int OnSamples(short* samples, int count, espeak_EVENT* events)
{
    auto* step = static_cast<SynthesisStep*>(events ? events->user_data : nullptr);
    if (!step)
        return 1;
    // A call without samples still checks the step, so an outdated synthesis ends there too.
    const bool current = step->engine->WithSink(step->step, [&](SCAudioSink& sink) {
        if (samples && count > 0)
            sink.Append(samples, static_cast<std::size_t>(count));
    });
    return current ? 0 : 1; // 1 ends the synthesis
}

} // namespace

SCTextToSpeechEngineImp::SCTextToSpeechEngineImp(std::unique_ptr<SCAudioSink> sink, std::function<void()> done)
    : mSink(std::move(sink)), mDone(std::move(done))
{
    if (!mSink)
        throw std::runtime_error("The speech engine has no audio output.");
    // The sink tells the step that is current when it ends; the timer reports it.
    mSink->SetEndHandler([this](bool completed) {
        const unsigned step = mStep.load();
        // Stored before mEndedStep, so that a Tick that sees the end also sees the failure. If
        // step 7 fails, both hold 7; if it completes, mFailedStep is 0.
        mFailedStep.store(completed ? 0 : step);
        mEndedStep.store(step);
    });
    // The worker's constructor waits until the library start has been tried, so the rate is
    // settled when it is read next.
    mWorker = std::make_unique<SCSpeechWorker>();
    if (mWorker->SampleRate() == 0)
        throw std::runtime_error("The speech synthesiser could not be started.");
    mTimer = std::make_unique<QTimer>();
    mTimer->setInterval(kTickMilliseconds);
    QObject::connect(mTimer.get(), &QTimer::timeout, [this] { Tick(); });
    mTimer->start();
}

SCTextToSpeechEngineImp::~SCTextToSpeechEngineImp()
{
    // The order matters: without the timer no done call can follow, Stop outdates the running job
    // so that it ends early, and the worker is then joined while the sink its job uses still
    // exists.
    mTimer.reset();
    Stop();
    mWorker.reset();
}

const std::vector<SCSpeechVoice>& SCTextToSpeechEngineImp::GetVoices() const
{
    if (mVoices)
        return *mVoices;
    std::vector<SCSpeechVoice> voices;
    const int count = sv::platform::CountVoices();
    for (int index = 1; index <= count; ++index) {
        SCVoiceSpec voice;
        if (sv::platform::GetIndVoice(index, voice) != 0)
            continue;
        SCSpeechVoice listed;
        listed.identifier = MakeVoiceText(voice);
        SCVoiceDescription description;
        if (sv::platform::GetCachedVoiceDescription(voice, description) == 0) {
            listed.name = description.name;
            listed.gender = description.gender;
            listed.age = description.age;
        }
        // A voice without a description stays in the list, with an empty name, and so sorts first.
        voices.push_back(std::move(listed));
    }
    std::stable_sort(voices.begin(), voices.end(),
                     [](const SCSpeechVoice& a, const SCSpeechVoice& b) { return a.name < b.name; });
    mVoices = std::move(voices);
    return *mVoices;
}

std::string SCTextToSpeechEngineImp::GetVoiceName(const std::string& identifier) const
{
    if (identifier.size() < 8)
        return {};
    for (const SCSpeechVoice& voice : GetVoices()) {
        if (voice.identifier == identifier)
            return voice.name;
    }
    return {};
}

std::string SCTextToSpeechEngineImp::FindVoice(const std::string& name) const
{
    for (const SCSpeechVoice& voice : GetVoices()) {
        if (voice.name == name)
            return voice.identifier;
    }
    return {};
}

// The text is raw bytes that may include zeros, so it must be handled by its length. On a
// little-endian machine it begins with "kpse".
std::string SCTextToSpeechEngineImp::MakeVoiceText(const SCVoiceSpec& voice)
{
    std::string text(8, '\0');
    std::memcpy(text.data(), &voice.creator, 4);
    std::memcpy(text.data() + 4, &voice.id, 4);
    return text;
}

int SCTextToSpeechEngineImp::RateForSpeed(int speed)
{
    return FromTable(kRates, speed);
}

int SCTextToSpeechEngineImp::PitchForPitch(int pitch)
{
    return FromTable(kPitches, pitch);
}

unsigned SCTextToSpeechEngineImp::NextStep()
{
    std::lock_guard<std::mutex> lock(mSinkMutex);
    // 0 means "none" in mEndedStep, so the count skips it when it wraps: 4294967295 is followed by
    // 1.
    const unsigned step = mStep.load() + 1;
    mStep.store(step == 0 ? 1 : step);
    mEndedStep.store(0);
    // A step that still sounds is cut off; the rest of one that ended is followed by the new.
    if (mSounding)
        mSink->Stop();
    mSounding = true;
    mPaused = false;
    return mStep.load();
}

// The check and the use share one lock with NextStep and Stop, so once either returns, no sample
// of the older step can reach the sink. The lock is not recursive: the function passed in must not
// call back into methods that take it.
bool SCTextToSpeechEngineImp::WithSink(unsigned step, const std::function<void(SCAudioSink&)>& use)
{
    std::lock_guard<std::mutex> lock(mSinkMutex);
    if (mStep.load() != step)
        return false;
    use(*mSink);
    return true;
}

// Leaves mFailedStep alone, so Tick reports this end with the done call and not the failure call.
void SCTextToSpeechEngineImp::StepFailed(unsigned step)
{
    std::lock_guard<std::mutex> lock(mSinkMutex);
    if (mStep.load() == step)
        mEndedStep.store(step);
}

void SCTextToSpeechEngineImp::Speak(const std::string& text, const std::string& voice, int speed, int pitch)
{
    // Taken before the voice lookup, which may wait for the library lock: a synthesis still
    // running is now out of date and gives the lock up at its next callback.
    const unsigned step = NextStep();
    const std::string synthesizerVoice = SynthesizerVoiceOf(voice);
    const int rate = RateForSpeed(speed);
    const int height = PitchForPitch(pitch);
    const int sampleRate = mWorker->SampleRate();
    mWorker->Post([this, step, text, synthesizerVoice, rate, height, sampleRate] {
        if (!WithSink(step, [&](SCAudioSink& sink) { sink.Begin(sampleRate, 1); }))
            return;
        espeak_ERROR status = EE_OK;
        {
            // Voice, rate and pitch are settings of the whole library, so the lock is held from
            // setting them until the synthesis ends.
            std::lock_guard<std::mutex> library(sv::platform::SpeechLibraryMutex());
            if (synthesizerVoice.empty() || espeak_SetVoiceByName(synthesizerVoice.c_str()) != EE_OK)
                espeak_SetVoiceByName("en");
            espeak_SetParameter(espeakRATE, rate, 0);
            espeak_SetParameter(espeakPITCH, height, 0);
            espeak_SetSynthCallback(&OnSamples);
            SynthesisStep current{this, step};
            // The size counts the terminating zero.
            status = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &current);
        }
        if (status != EE_OK) {
            StepFailed(step);
            return;
        }
        // Says only that all samples are in; the step ends when the sink calls its end handler.
        WithSink(step, [](SCAudioSink& sink) { sink.End(); });
    });
}

void SCTextToSpeechEngineImp::PlayAudioFile(const std::string& path)
{
    const unsigned step = NextStep();
    mWorker->Post([this, step, path] {
        const sv::platform::Mp3Result result = sv::platform::DecodeMp3File(
            path,
            [&](int sampleRate, int channels) {
                return WithSink(step, [&](SCAudioSink& sink) { sink.Begin(sampleRate, channels); });
            },
            [&](const std::int16_t* samples, std::size_t count) {
                return WithSink(step, [&](SCAudioSink& sink) { sink.Append(samples, count); });
            });
        // Any other result reports nothing.
        if (result == sv::platform::Mp3Result::kDecoded)
            WithSink(step, [](SCAudioSink& sink) { sink.End(); });
        else if (result == sv::platform::Mp3Result::kFailed)
            StepFailed(step);
    });
}

void SCTextToSpeechEngineImp::Pause()
{
    if (!mSounding)
        return;
    std::lock_guard<std::mutex> lock(mSinkMutex);
    mSink->Pause();
    mPaused = true;
}

void SCTextToSpeechEngineImp::Resume()
{
    if (!mPaused)
        return;
    std::lock_guard<std::mutex> lock(mSinkMutex);
    mSink->Resume();
    mPaused = false;
}

void SCTextToSpeechEngineImp::Stop()
{
    std::lock_guard<std::mutex> lock(mSinkMutex);
    // Moving the number on, say from 5 to 6, is what silences the job of step 5.
    mStep.store(mStep.load() + 1 == 0 ? 1 : mStep.load() + 1);
    mEndedStep.store(0);
    mSink->Stop();
    mSounding = false;
    mPaused = false;
}

void SCTextToSpeechEngineImp::Tick()
{
    const unsigned ended = mEndedStep.load();
    if (ended == 0 || ended != mStep.load())
        return;
    // Cleared before the calls below, so an end is reported once and the client may start the next
    // step from inside them.
    mEndedStep.store(0);
    mSounding = false;
    mPaused = false;
    // A failed step without a handler or a reason falls through to the done call, so the client
    // still moves on.
    if (mFailedStep.exchange(0) == ended && mFailed) {
        if (const std::string reason = mSink->GetFailureReason(); !reason.empty()) {
            mFailed(reason);
            return;
        }
    }
    if (mDone)
        mDone();
}
