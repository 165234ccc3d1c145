#pragma once

#include "platform/speech/SCAudioSink.h"

#include <atomic>
#include <cstddef>

// A sink that keeps no sound, only how much came, and ends each sound as the test tells it:
// completed, failed, or never.
class SCRecordingAudioSink : public SCAudioSink {
public:
    enum class Ending { kCompletes, kFails, kNever };

    explicit SCRecordingAudioSink(Ending ending) : mEnding(ending) {}

    void Begin(int sampleRate, int channels) override {
        rate = sampleRate;
        channelCount = channels;
        samples = 0;
        ++sounds;
    }
    void Append(const std::int16_t*, std::size_t count) override { samples += count; }
    void End() override {
        if (mEnding != Ending::kNever)
            ReportEnd(mEnding == Ending::kCompletes);
    }
    void Stop() override { ++stops; }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    std::atomic<int> rate{0};
    std::atomic<int> channelCount{0};
    std::atomic<std::size_t> samples{0};
    std::atomic<int> sounds{0};
    std::atomic<int> stops{0};
    std::atomic<bool> paused{false};

private:
    Ending mEnding;
};
