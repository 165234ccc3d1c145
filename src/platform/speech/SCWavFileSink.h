#pragma once

#include "platform/speech/SCAudioSink.h"

#include <cstdio>
#include <mutex>
#include <string>

// A sink that writes each sound to a WAV file of its own in a folder, "1.wav", "2.wav" and so
// on in the order begun, and reports each sound complete as soon as its file is closed. A sound
// that is stopped keeps what was written. A file that cannot be written fails its sound.
class SCWavFileSink : public SCAudioSink {
public:
    explicit SCWavFileSink(std::string folder);
    ~SCWavFileSink() override;

    void Begin(int sampleRate, int channels) override;
    void Append(const std::int16_t* samples, std::size_t count) override;
    void End() override;
    void Stop() override;
    void Pause() override {}
    void Resume() override {}

    // The path of the n-th sound's file (from 1).
    std::string FilePath(int number) const;
    // The number of sounds begun.
    int GetSoundCount() const;

private:
    // Writes the header's sizes and closes the file; whether all went to disk. Holds the lock.
    bool CloseFile();

    std::string mFolder;
    mutable std::mutex mMutex;
    std::FILE* mFile = nullptr;
    bool mFailed = false;
    std::uint32_t mDataBytes = 0;
    int mSounds = 0;
};
