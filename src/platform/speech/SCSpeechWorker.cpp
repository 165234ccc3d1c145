#include "platform/speech/SCSpeechWorker.h"

#include "platform/speech/SCSpeechVoices.h"

#include <espeak-ng/speak_lib.h>

#include <utility>

namespace {

// The synthesiser hands its samples over in pieces of this many milliseconds.
constexpr int kBufferMilliseconds = 60;

// Starts the library once for the process and answers its sample rate (0 when it failed). It
// stays started: the library cannot be started again after it is ended.
int StartLibrary()
{
    std::lock_guard<std::mutex> library(sv::platform::SpeechLibraryMutex());
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMilliseconds, nullptr,
                                              espeakINITIALIZE_DONT_EXIT);
    return rate;
}

} // namespace

SCSpeechWorker::SCSpeechWorker() : mThread([this] { Run(); })
{
    std::unique_lock<std::mutex> lock(mMutex);
    mWake.wait(lock, [this] { return mStarted; });
}

SCSpeechWorker::~SCSpeechWorker()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQuit = true;
        mJob = nullptr;
    }
    mWake.notify_all();
    mThread.join();
}

void SCSpeechWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJob = std::move(job);
    }
    mWake.notify_all();
}

void SCSpeechWorker::Run()
{
    const int rate = StartLibrary();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSampleRate = rate > 0 ? rate : 0;
        mStarted = true;
    }
    mWake.notify_all();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mWake.wait(lock, [this] { return mQuit || mJob; });
            if (mQuit)
                break;
            job = std::move(mJob);
            mJob = nullptr;
        }
        job();
    }
}
