/*
 * Runs a timed wait on the calling thread, which drives the private context itself. A cancel from
 * another thread sets a flag and posts the timer's cancel to that context, because a steady timer
 * must not be used by two threads at once. The flag is never cleared, so after a cancel every
 * later wait ends at once.
 */
#include "model/collab/controller/SVCollabTimer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>

struct SVCollabTimer::Parts {
    boost::asio::io_context context;
    // Declared after the context it is built on, so that it is also destroyed before it.
    boost::asio::steady_timer timer{context};
    std::atomic<bool> cancelled{false};
};

SVCollabTimer::SVCollabTimer() : mParts(std::make_unique<Parts>()) {}

SVCollabTimer::~SVCollabTimer() = default;

bool SVCollabTimer::Wait(std::chrono::milliseconds duration) {
    Parts& parts = *mParts;
    if (parts.cancelled.load())
        return true;
    bool aborted = false;
    parts.timer.expires_after(duration);
    parts.timer.async_wait([&aborted](const boost::system::error_code& error) {
        aborted = error == boost::asio::error::operation_aborted;
    });
    // A cancel between the check above and the wait is still queued on the context.
    if (parts.cancelled.load())
        boost::asio::post(parts.context, [&parts] { parts.timer.cancel(); });
    parts.context.run();
    // A context that ran out of work stays stopped; without the restart, the run of the next wait
    // would return at once.
    parts.context.restart();
    // The flag counts too, since a cancel may arrive when the timer has already expired and its
    // handler reports no error.
    return aborted || parts.cancelled.load();
}

void SVCollabTimer::Cancel() {
    Parts& parts = *mParts;
    // Only the first cancel posts; repeated ones find the flag set and return.
    if (parts.cancelled.exchange(true))
        return;
    boost::asio::post(parts.context, [&parts] { parts.timer.cancel(); });
}

bool SVCollabTimer::IsCancelled() const { return mParts->cancelled.load(); }
