#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// Where the speech engine's sound goes: one sound at a time of 16-bit signed PCM, interleaved
// when there are two channels. Begin, Append and End may come from the synthesis worker; Pause,
// Resume and Stop from the main thread. The engine serialises its calls, so an implementation
// needs no more than its own lock against its own threads.
class SCAudioSink {
public:
    // Told once per sound that ended: true when all of it sounded, false when it failed. May be
    // called on any thread, also inside End or Begin.
    using EndHandler = std::function<void(bool completed)>;

    virtual ~SCAudioSink() = default;

    void SetEndHandler(EndHandler handler) { mEndHandler = std::move(handler); }

    // A new sound at the rate and channel count. A sound before it that has not ended is dropped
    // unreported; the rest of one whose end was reported may still sound ahead of the new one (a
    // sink that sounds keeps one output going from sound to sound). Stop drops that rest too.
    virtual void Begin(int sampleRate, int channels) = 0;
    // More samples of the sound (count samples, not frames).
    virtual void Append(const std::int16_t* samples, std::size_t count) = 0;
    // No more samples come; the end is reported once the rest has sounded.
    virtual void End() = 0;
    // Drops the sound unreported.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // What the writer is to be told of the last sound that failed because nothing could sound
    // (no audio output); empty when the last sound did not fail so.
    std::string GetFailureReason() const {
        std::lock_guard<std::mutex> lock(mReasonMutex);
        return mFailureReason;
    }

protected:
    void ReportEnd(bool completed) {
        if (completed)
            SetFailureReason({});
        if (mEndHandler)
            mEndHandler(completed);
    }
    // Ends the sound as failed, with what to tell the writer.
    void ReportFailure(std::string reason) {
        SetFailureReason(std::move(reason));
        if (mEndHandler)
            mEndHandler(false);
    }

private:
    void SetFailureReason(std::string reason) {
        std::lock_guard<std::mutex> lock(mReasonMutex);
        mFailureReason = std::move(reason);
    }

    EndHandler mEndHandler;
    mutable std::mutex mReasonMutex;
    std::string mFailureReason;
};
