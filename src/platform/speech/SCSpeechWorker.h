#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The one thread the synthesiser runs on: it starts the library, then runs one job at a time.
// A job posted while another waits replaces it (only the latest step matters); the running job
// is never interrupted here, its own checks end it.
class SCSpeechWorker {
public:
    // Starts the thread, and the library when no worker has; SampleRate tells whether it runs.
    SCSpeechWorker();
    ~SCSpeechWorker();
    SCSpeechWorker(const SCSpeechWorker&) = delete;
    SCSpeechWorker& operator=(const SCSpeechWorker&) = delete;

    // The synthesiser's sample rate; 0 when it could not be started.
    int SampleRate() const { return mSampleRate; }
    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::function<void()> mJob;
    bool mQuit = false;
    bool mStarted = false;
    int mSampleRate = 0;
    std::thread mThread;
};
