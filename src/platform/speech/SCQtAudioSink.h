#pragma once

#include "platform/speech/SCAudioSink.h"

#include <QObject>

#include <QAudioDevice>

#include <functional>
#include <memory>

class QAudioSink;
class SCPcmBufferDevice;

// The sink that sounds: Qt's audio output on the default device, pulling the samples from a
// buffer that the synthesis worker fills. The output itself is made and driven on the main
// thread. A sound whose output cannot start (no device, a format the device refuses) or that
// stops with an error is reported failed, so that nothing waits on it; one that cannot start
// says why, for the writer.
class SCQtAudioSink : public QObject, public SCAudioSink {
public:
    static constexpr char kNoOutputReason[] =
        "The script cannot be read aloud: there is no sound output to play it through. Connect "
        "speakers or headphones, or choose a sound output in the system's settings, then try again.";

    // The output device is asked of the function for each sound; by default the system's
    // default output.
    explicit SCQtAudioSink(std::function<QAudioDevice()> device = {});
    ~SCQtAudioSink() override;

    void Begin(int sampleRate, int channels) override;
    void Append(const std::int16_t* samples, std::size_t count) override;
    void End() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;

private:
    void StartOutput(unsigned sound);
    void CheckEnd(unsigned sound);
    void Finish(unsigned sound, bool completed);

    std::unique_ptr<SCPcmBufferDevice> mBuffer;
    std::unique_ptr<QAudioSink> mOutput;
    unsigned mOutputSound = 0;
    std::function<QAudioDevice()> mDevice;
};
