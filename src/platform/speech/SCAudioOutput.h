#pragma once

#include <QAudioDevice>
#include <QAudioFormat>

#include <functional>
#include <memory>

class QAudioSink;
class QIODevice;

// What turns the samples into sound: an output that pulls them, in one format, from a source on
// the main thread for as long as it lives, and sounds silence while the source has none. Qt's
// audio output in the program; a stand-in in tests. Deleting it stops it.
class SCAudioOutput {
public:
    // Told when the output stopped with an error and will sound nothing more.
    using ErrorHandler = std::function<void()>;
    // Makes an output for the format; null when nothing can sound it (no device, a format the
    // device refuses).
    using Maker = std::function<std::unique_ptr<SCAudioOutput>(const QAudioFormat& format)>;

    virtual ~SCAudioOutput() = default;

    void SetErrorHandler(ErrorHandler handler) { mErrorHandler = std::move(handler); }

    // Starts pulling from the source; false when it cannot start.
    virtual bool Start(QIODevice& source) = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // Qt's audio output on the device the function gives (the system's default output when it is
    // empty), asked each time an output is made.
    static Maker QtMaker(std::function<QAudioDevice()> device = {});

protected:
    void ReportError() const {
        if (mErrorHandler)
            mErrorHandler();
    }

private:
    ErrorHandler mErrorHandler;
};

// Qt's audio output in pull mode, with a short buffer so that what it holds ahead is heard soon.
class SCQtAudioOutput : public SCAudioOutput {
public:
    // How much sound the output holds ahead of what is heard.
    static constexpr int kBufferMilliseconds = 250;

    SCQtAudioOutput(const QAudioDevice& device, const QAudioFormat& format);
    ~SCQtAudioOutput() override;

    bool Start(QIODevice& source) override;
    void Suspend() override;
    void Resume() override;

private:
    std::unique_ptr<QAudioSink> mSink;
};
