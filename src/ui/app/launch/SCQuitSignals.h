#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP as calls on the main thread: the handler only writes the signal's
// number into a pipe, whose reading end the event loop watches, so that what the signal asks for
// (a backup, the quit road) runs outside the handler. One at a time per process; the dispositions
// it replaced come back when it is destroyed. Main thread only.
class SCQuitSignals {
public:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

    explicit SCQuitSignals(std::function<void(int)> received);
    ~SCQuitSignals();
    SCQuitSignals(const SCQuitSignals&) = delete;
    SCQuitSignals& operator=(const SCQuitSignals&) = delete;

    // False when the pipe or a handler could not be installed (the signals then keep their
    // earlier dispositions).
    bool IsInstalled() const { return mInstalled; }

private:
    void Drain();

    std::function<void(int)> mReceived;
    int mPipe[2] = {-1, -1};
    struct sigaction mEarlier[3] = {};
    std::unique_ptr<QSocketNotifier> mNotifier;
    bool mInstalled = false;
};
