#pragma once

#include "platform/speech/SCAudioOutput.h"
#include "platform/speech/SCAudioSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>

#include <functional>
#include <memory>

class QTimer;
class SCPcmBufferDevice;

// The sink that sounds: an audio output (Qt's on the default device, unless another maker is
// given) pulling the samples from a buffer that the synthesis worker fills. One output sounds
// sound after sound: a sound that ended is followed by the next without the output being closed,
// so nothing but the sounds' own silence lies between them; the output is closed after a few
// seconds with nothing to sound, on Stop, and for a sound of another format. The output is made
// and driven on the main thread. A sound whose output cannot start (no device, a format the
// device refuses) or that stops with an error is reported failed, so that nothing waits on it;
// one that cannot start says why, for the writer.
class SCQtAudioSink : public QObject, public SCAudioSink {
public:
    static constexpr char kNoOutputReason[] =
        "The script cannot be read aloud: there is no sound output to play it through. Connect "
        "speakers or headphones, or choose a sound output in the system's settings, then try again.";
    // How long an output with nothing to sound stays open for the next sound.
    static constexpr int kIdleCloseMilliseconds = 3000;

    // The output device is asked of the function for each output made; by default the system's
    // default output.
    explicit SCQtAudioSink(std::function<QAudioDevice()> device = {});
    explicit SCQtAudioSink(SCAudioOutput::Maker makeOutput);
    ~SCQtAudioSink() override;

    // A new sound: one that has not ended is dropped unreported; the rest of one that ended still
    // sounds, and the new one follows it.
    void Begin(int sampleRate, int channels) override;
    void Append(const std::int16_t* samples, std::size_t count) override;
    // The sound's end is reported once the output has taken all of it.
    void End() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;

private:
    void StartOutput(unsigned sound);
    void CheckEnd(unsigned sound);
    void Finish(unsigned sound, bool completed);
    void CloseOutput();

    std::unique_ptr<SCPcmBufferDevice> mBuffer;
    std::unique_ptr<SCAudioOutput> mOutput;
    QAudioFormat mOutputFormat;
    unsigned mOutputSound = 0;
    bool mPaused = false;
    SCAudioOutput::Maker mMakeOutput;
    std::unique_ptr<QTimer> mIdleClose;
};
