#pragma once

#include <sys/types.h>

#include <functional>

// A function run in a forked copy of the test process, for tests that need a second program at
// work at the same time (two copies sharing a database file, a writer killed halfway). The child
// runs the function and ends at once with _exit: status 0 when the function answered true, 1
// when false, 2 when it threw. Nothing of the child's test state reaches the parent, so the
// function answers what the parent is to check.
class SVChildProcess {
public:
    explicit SVChildProcess(const std::function<bool()>& function);
    // Waits for a child not yet waited for.
    ~SVChildProcess();
    SVChildProcess(const SVChildProcess&) = delete;
    SVChildProcess& operator=(const SVChildProcess&) = delete;

    // Waits for the child; true when it ended with status 0.
    bool Succeeded();
    // Kills the child at once (SIGKILL) and waits for it.
    void Kill();

private:
    int Wait();

    pid_t mPid = -1;
    int mStatus = -1;
};

// One-way signals between processes over a pipe made before the fork: Wait blocks until a
// signal arrives (each Signal wakes one waiter). A wait gives up after a minute, so that a
// process that died before signalling fails the test instead of hanging it.
class SVProcessSignal {
public:
    SVProcessSignal();
    ~SVProcessSignal();
    SVProcessSignal(const SVProcessSignal&) = delete;
    SVProcessSignal& operator=(const SVProcessSignal&) = delete;

    void Signal(int count = 1) const;
    // False when no signal came.
    bool Wait() const;

private:
    int mRead = -1;
    int mWrite = -1;
};
