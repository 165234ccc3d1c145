/*
 * Forks a child to run a function and reaps it exactly once, and passes one-byte signals between
 * processes through a pipe. Both ends of the pipe stay open in each process, so the poll timeout,
 * not end-of-file, is what ends a wait for a dead peer.
 */
#include "support/runtime/SVChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Only against a hang when the other process died before it signalled.
constexpr int kLongestWaitMs = 60000;

} // namespace

SVChildProcess::SVChildProcess(const std::function<bool()>& function) {
    mPid = ::fork();
    if (mPid < 0)
        throw std::runtime_error("fork failed");
    if (mPid == 0) {
        // Stays 2 if the function throws. _exit then skips exit handlers and stdio flushing, so
        // output buffered before the fork is not written twice.
        int status = 2;
        try {
            status = function() ? 0 : 1;
        } catch (...) {
        }
        ::_exit(status);
    }
}

SVChildProcess::~SVChildProcess() { Wait(); }

int SVChildProcess::Wait() {
    if (mPid > 0) {
        int status = 0;
        while (::waitpid(mPid, &status, 0) < 0 && errno == EINTR) {
        }
        mStatus = status;
        // Marks the child as reaped: later calls return the stored status, and Kill cannot signal
        // a process id the system has reused.
        mPid = -1;
    }
    return mStatus;
}

bool SVChildProcess::Succeeded() {
    const int status = Wait();
    // A child ended by a signal, as after Kill, fails WIFEXITED and counts as not succeeded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SVChildProcess::Kill() {
    if (mPid > 0)
        ::kill(mPid, SIGKILL);
    Wait();
}

SVProcessSignal::SVProcessSignal() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    mRead = ends[0];
    mWrite = ends[1];
}

SVProcessSignal::~SVProcessSignal() {
    ::close(mRead);
    ::close(mWrite);
}

void SVProcessSignal::Signal(int count) const {
    const std::string bytes(static_cast<std::size_t>(count), 's');
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(mWrite, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}

bool SVProcessSignal::Wait() const {
    char byte = 0;
    for (;;) {
        pollfd ready{mRead, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kLongestWaitMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        // Taking a single byte leaves the remaining signals for other waiters.
        const ssize_t n = ::read(mRead, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}
