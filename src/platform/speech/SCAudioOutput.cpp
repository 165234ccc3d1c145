/*
 * Makes and drives Qt's audio sink, which pulls its samples from a source device. The maker asks
 * for the device anew for each output and answers null when that device cannot take the format. A
 * sink that stops with an error reports it through the handler.
 */
#include "platform/speech/SCAudioOutput.h"

#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

SCAudioOutput::Maker SCAudioOutput::QtMaker(std::function<QAudioDevice()> device)
{
    if (!device)
        device = [] { return QMediaDevices::defaultAudioOutput(); };
    return [device = std::move(device)](const QAudioFormat& format) -> std::unique_ptr<SCAudioOutput> {
        const QAudioDevice chosen = device();
        if (chosen.isNull() || !chosen.isFormatSupported(format))
            return nullptr;
        return std::make_unique<SCQtAudioOutput>(chosen, format);
    };
}

SCQtAudioOutput::SCQtAudioOutput(const QAudioDevice& device, const QAudioFormat& format)
    : mSink(std::make_unique<QAudioSink>(device, format))
{
    // The duration is in microseconds, hence the 1000: 250 ms of 16-bit mono at 48000 Hz is 12000
    // frames, or 24000 bytes. Qt ignores a size set after the start.
    mSink->setBufferSize(format.bytesForDuration(qint64(kBufferMilliseconds) * 1000));
    QObject::connect(mSink.get(), &QAudioSink::stateChanged, mSink.get(), [this](QAudio::State state) {
        if (state == QAudio::StoppedState && mSink->error() != QAudio::NoError)
            ReportError();
    });
}

SCQtAudioOutput::~SCQtAudioOutput()
{
    // Disconnected first, because stop changes the state and would call the handler during
    // destruction.
    mSink->disconnect();
    mSink->stop();
}

bool SCQtAudioOutput::Start(QIODevice& source)
{
    mSink->start(&source);
    return mSink->error() == QAudio::NoError;
}

void SCQtAudioOutput::Suspend()
{
    mSink->suspend();
}

void SCQtAudioOutput::Resume()
{
    mSink->resume();
}
