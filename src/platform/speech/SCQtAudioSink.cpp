#include "platform/speech/SCQtAudioSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

// The samples of the current sound, written by the worker and read by the audio output.
class SCPcmBufferDevice : public QIODevice {
public:
    SCPcmBufferDevice() { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        std::lock_guard<std::mutex> lock(mMutex);
        return static_cast<qint64>(mBytes.size()) + QIODevice::bytesAvailable();
    }

    // A new sound: empties the buffer and answers the sound's number.
    unsigned Restart(int sampleRate, int channels) {
        std::lock_guard<std::mutex> lock(mMutex);
        mBytes.clear();
        mEnded = false;
        mSampleRate = sampleRate;
        mChannels = channels;
        return ++mSound;
    }
    // Forgets the sound: what is queued for it is dropped.
    void Drop() {
        std::lock_guard<std::mutex> lock(mMutex);
        mBytes.clear();
        ++mSound;
    }
    void Add(const std::int16_t* samples, std::size_t count) {
        const auto* bytes = reinterpret_cast<const char*>(samples);
        std::lock_guard<std::mutex> lock(mMutex);
        mBytes.insert(mBytes.end(), bytes, bytes + count * sizeof(std::int16_t));
    }
    unsigned MarkEnded() {
        std::lock_guard<std::mutex> lock(mMutex);
        mEnded = true;
        return mSound;
    }
    // Whether the sound is the current one, all of it has come and all has been read.
    bool IsDrained(unsigned sound) const {
        std::lock_guard<std::mutex> lock(mMutex);
        return sound == mSound && mEnded && mBytes.empty();
    }
    bool IsCurrent(unsigned sound) const {
        std::lock_guard<std::mutex> lock(mMutex);
        return sound == mSound;
    }
    QAudioFormat Format() const {
        std::lock_guard<std::mutex> lock(mMutex);
        QAudioFormat format;
        format.setSampleRate(mSampleRate);
        format.setChannelCount(mChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        return format;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto count = std::min<std::size_t>(mBytes.size(), static_cast<std::size_t>(std::max<qint64>(maxSize, 0)));
        std::copy_n(mBytes.begin(), count, data);
        mBytes.erase(mBytes.begin(), mBytes.begin() + static_cast<std::ptrdiff_t>(count));
        return static_cast<qint64>(count);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable std::mutex mMutex;
    std::deque<char> mBytes;
    bool mEnded = false;
    int mSampleRate = 22050;
    int mChannels = 1;
    unsigned mSound = 0;
};

SCQtAudioSink::SCQtAudioSink(std::function<QAudioDevice()> device)
    : mBuffer(std::make_unique<SCPcmBufferDevice>()), mDevice(std::move(device))
{
    if (!mDevice)
        mDevice = [] { return QMediaDevices::defaultAudioOutput(); };
}

SCQtAudioSink::~SCQtAudioSink()
{
    if (mOutput)
        mOutput->stop();
    mOutput.reset();
}

void SCQtAudioSink::Begin(int sampleRate, int channels)
{
    const unsigned sound = mBuffer->Restart(sampleRate, channels);
    QMetaObject::invokeMethod(this, [this, sound] { StartOutput(sound); }, Qt::QueuedConnection);
}

void SCQtAudioSink::Append(const std::int16_t* samples, std::size_t count)
{
    mBuffer->Add(samples, count);
}

void SCQtAudioSink::End()
{
    const unsigned sound = mBuffer->MarkEnded();
    QMetaObject::invokeMethod(this, [this, sound] { CheckEnd(sound); }, Qt::QueuedConnection);
}

void SCQtAudioSink::Stop()
{
    mBuffer->Drop();
    if (mOutput)
        mOutput->stop();
    mOutput.reset();
    mOutputSound = 0;
}

void SCQtAudioSink::Pause()
{
    if (mOutput)
        mOutput->suspend();
}

void SCQtAudioSink::Resume()
{
    if (mOutput)
        mOutput->resume();
}

void SCQtAudioSink::StartOutput(unsigned sound)
{
    if (!mBuffer->IsCurrent(sound))
        return;
    if (mOutput)
        mOutput->stop();
    mOutput.reset();
    mOutputSound = sound;
    const QAudioFormat format = mBuffer->Format();
    const QAudioDevice device = mDevice();
    if (device.isNull() || !device.isFormatSupported(format)) {
        if (mBuffer->IsCurrent(sound)) {
            mBuffer->Drop();
            mOutputSound = 0;
            ReportFailure(kNoOutputReason);
        }
        return;
    }
    mOutput = std::make_unique<QAudioSink>(device, format);
    QObject::connect(mOutput.get(), &QAudioSink::stateChanged, this, [this, sound](QAudio::State state) {
        if (!mOutput || mOutputSound != sound)
            return;
        if (state == QAudio::StoppedState && mOutput->error() != QAudio::NoError)
            Finish(sound, false);
        else if (state == QAudio::IdleState)
            CheckEnd(sound);
    });
    mOutput->start(mBuffer.get());
    if (mOutput->error() != QAudio::NoError)
        Finish(sound, false);
}

void SCQtAudioSink::CheckEnd(unsigned sound)
{
    if (mOutputSound != sound || !mOutput || !mBuffer->IsDrained(sound))
        return;
    if (mOutput->state() == QAudio::IdleState || mOutput->state() == QAudio::StoppedState)
        Finish(sound, true);
}

void SCQtAudioSink::Finish(unsigned sound, bool completed)
{
    if (!mBuffer->IsCurrent(sound))
        return;
    mBuffer->Drop();
    if (mOutput) {
        mOutput->disconnect(this);
        mOutput->stop();
        // Not deleted inside its own signal.
        mOutput.release()->deleteLater();
    }
    mOutputSound = 0;
    ReportEnd(completed);
}
