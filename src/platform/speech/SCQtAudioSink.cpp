#include "platform/speech/SCQtAudioSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QIODevice>
#include <QTimer>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

// The samples of the sounds, written by the worker and read by the audio output: the rest of the
// sounds that ended, then the current one.
class SCPcmBufferDevice : public QIODevice {
public:
    // Told, on the reading thread, when a read took the last byte of the ended sound.
    using DrainedHandler = std::function<void(unsigned sound)>;

    // Unbuffered: what the output has not read stays here, where Drop reaches it.
    explicit SCPcmBufferDevice(DrainedHandler drained) : mDrained(std::move(drained)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        std::lock_guard<std::mutex> lock(mMutex);
        return static_cast<qint64>(mBytes.size()) + QIODevice::bytesAvailable();
    }

    // A new sound, answering its number: what is left of the sound before stays ahead of it when
    // that one ended and has the same format; otherwise it is dropped.
    unsigned Restart(int sampleRate, int channels) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mEnded || sampleRate != mSampleRate || channels != mChannels)
            mBytes.clear();
        mEnded = false;
        mSampleRate = sampleRate;
        mChannels = channels;
        return ++mSound;
    }
    // Forgets every sound: nothing queued sounds.
    void Drop() {
        std::lock_guard<std::mutex> lock(mMutex);
        mBytes.clear();
        mEnded = false;
        ++mSound;
    }
    void Add(const std::int16_t* samples, std::size_t count) {
        const auto* bytes = reinterpret_cast<const char*>(samples);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mBytes.insert(mBytes.end(), bytes, bytes + count * sizeof(std::int16_t));
        }
        // An output that found the buffer empty waits for this before it reads again.
        QMetaObject::invokeMethod(this, [this] { Q_EMIT readyRead(); }, Qt::QueuedConnection);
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
        std::size_t count = 0;
        unsigned drained = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            count = std::min<std::size_t>(mBytes.size(), static_cast<std::size_t>(std::max<qint64>(maxSize, 0)));
            std::copy_n(mBytes.begin(), count, data);
            mBytes.erase(mBytes.begin(), mBytes.begin() + static_cast<std::ptrdiff_t>(count));
            if (count > 0 && mEnded && mBytes.empty())
                drained = mSound;
        }
        if (drained != 0 && mDrained)
            mDrained(drained);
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
    DrainedHandler mDrained;
};

SCQtAudioSink::SCQtAudioSink(std::function<QAudioDevice()> device)
    : SCQtAudioSink(SCAudioOutput::QtMaker(std::move(device)))
{
}

SCQtAudioSink::SCQtAudioSink(SCAudioOutput::Maker makeOutput)
    : mMakeOutput(std::move(makeOutput)), mIdleClose(std::make_unique<QTimer>())
{
    if (!mMakeOutput)
        mMakeOutput = SCAudioOutput::QtMaker();
    mBuffer = std::make_unique<SCPcmBufferDevice>([this](unsigned sound) {
        QMetaObject::invokeMethod(this, [this, sound] { CheckEnd(sound); }, Qt::QueuedConnection);
    });
    mIdleClose->setSingleShot(true);
    mIdleClose->setInterval(kIdleCloseMilliseconds);
    QObject::connect(mIdleClose.get(), &QTimer::timeout, this, [this] {
        if (mOutputSound == 0)
            CloseOutput();
    });
}

SCQtAudioSink::~SCQtAudioSink()
{
    mIdleClose.reset();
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
    mOutputSound = 0;
    mPaused = false;
    CloseOutput();
}

void SCQtAudioSink::Pause()
{
    mPaused = true;
    if (mOutput)
        mOutput->Suspend();
}

void SCQtAudioSink::Resume()
{
    mPaused = false;
    if (mOutput)
        mOutput->Resume();
}

void SCQtAudioSink::StartOutput(unsigned sound)
{
    if (!mBuffer->IsCurrent(sound))
        return;
    mIdleClose->stop();
    mOutputSound = sound;
    const QAudioFormat format = mBuffer->Format();
    if (mOutput && mOutputFormat == format)
        return; // the open output goes on with this sound
    CloseOutput();
    mOutput = mMakeOutput(format);
    if (!mOutput) {
        if (mBuffer->IsCurrent(sound)) {
            mBuffer->Drop();
            mOutputSound = 0;
            ReportFailure(kNoOutputReason);
        }
        return;
    }
    mOutputFormat = format;
    // Told inside the output's own signal: the output goes later.
    mOutput->SetErrorHandler([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (mOutputSound != 0)
                    Finish(mOutputSound, false);
                else
                    CloseOutput();
            },
            Qt::QueuedConnection);
    });
    if (!mOutput->Start(*mBuffer)) {
        Finish(sound, false);
        return;
    }
    if (mPaused)
        mOutput->Suspend();
}

void SCQtAudioSink::CheckEnd(unsigned sound)
{
    if (mOutputSound != sound || !mOutput || !mBuffer->IsDrained(sound))
        return;
    Finish(sound, true);
}

void SCQtAudioSink::Finish(unsigned sound, bool completed)
{
    if (sound == 0 || !mBuffer->IsCurrent(sound))
        return;
    mOutputSound = 0;
    if (completed) {
        // The output goes on sounding what it holds, and waits a while for the next sound.
        mIdleClose->start();
    } else {
        mBuffer->Drop();
        CloseOutput();
    }
    ReportEnd(completed);
}

void SCQtAudioSink::CloseOutput()
{
    mIdleClose->stop();
    mOutput.reset();
}
