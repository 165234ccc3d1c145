/*
 * Turns quit signals into ordinary calls: the handler writes the signal's number as one byte into
 * a non-blocking pipe, the notifier wakes the event loop, and Drain reads the bytes and hands each
 * number to the callback. Handler and instance share the pipe's writing end, set before the
 * handlers go in and cleared after the earlier ones are back.
 */
#include "ui/app/launch/SCQuitSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

namespace {

// The writing end of the pipe for the handler, which can reach nothing else. -1 while no
// instance is installed.
volatile std::sig_atomic_t gWriteEnd = -1;

extern "C" void WriteSignalNumber(int number) {
    const int saved = errno;
    const int end = gWriteEnd;
    if (end >= 0) {
        const unsigned char byte = static_cast<unsigned char>(number);
        // A full pipe already holds a request: losing this one loses nothing.
        [[maybe_unused]] const ssize_t written = ::write(end, &byte, 1);
    }
    // write may change errno, which the interrupted code could be about to read.
    errno = saved;
}

} // namespace

SCQuitSignals::SCQuitSignals(std::function<void(int)> received) : mReceived(std::move(received)) {
    // A second instance stops here with both ends still -1, so its destructor closes and restores
    // nothing.
    if (gWriteEnd >= 0 || ::pipe2(mPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    gWriteEnd = mPipe[1];
    struct sigaction action = {};
    action.sa_handler = &WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    std::size_t installed = 0;
    for (; installed < std::size(kSignals); ++installed) {
        if (::sigaction(kSignals[installed], &action, &mEarlier[installed]) != 0)
            break;
    }
    // All or none: when the second sigaction fails, installed is 1 and SIGTERM alone gets its
    // earlier disposition back.
    if (installed < std::size(kSignals)) {
        for (std::size_t i = 0; i < installed; ++i)
            ::sigaction(kSignals[i], &mEarlier[i], nullptr);
        gWriteEnd = -1;
        return;
    }
    mNotifier = std::make_unique<QSocketNotifier>(mPipe[0], QSocketNotifier::Read);
    QObject::connect(mNotifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
    mInstalled = true;
}

SCQuitSignals::~SCQuitSignals() {
    mNotifier.reset();
    if (mInstalled) {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &mEarlier[i], nullptr);
        gWriteEnd = -1;
    }
    for (int end : mPipe) {
        if (end >= 0)
            ::close(end);
    }
}

void SCQuitSignals::Drain() {
    unsigned char numbers[16];
    for (;;) {
        const ssize_t count = ::read(mPipe[0], numbers, sizeof numbers);
        // The end is non-blocking, so an emptied pipe gives -1 here instead of stalling the event
        // loop.
        if (count <= 0)
            return;
        for (ssize_t i = 0; i < count; ++i) {
            if (mReceived)
                mReceived(numbers[i]);
        }
    }
}
