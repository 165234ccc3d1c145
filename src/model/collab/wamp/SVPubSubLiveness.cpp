/*
 * Runs two timers on a thread of their own, one for liveness checks and one for the idle question.
 * Both are armed through mTimerIo and fire once, so what follows decides whether they are armed
 * again. A check blocks the timer thread while the I/O thread makes the call. The idle question
 * gets a further thread, so that a long wait for its answer does not hold up the checks, and
 * mIdlePromise lets other threads end that wait.
 */
#include "model/collab/wamp/SVPubSub.h"

#include "model/collab/wamp/SVWampSession.h"

#include <boost/asio/post.hpp>

namespace sv::io_service {

void SVPubSub::StartTimerLoop() {
    std::lock_guard lock(mThreadMutex);
    if (mTimerThread.joinable() || mStopped.load())
        return;
    // Without this guard mTimerIo.run would return as soon as no work is pending, and timers armed
    // later would never fire.
    mTimerWork.emplace(mTimerIo.get_executor());
    mTimerThread = std::thread([this] {
        Log("Starting timer loop ...");
        try {
            mTimerIo.run();
        } catch (const std::exception& error) {
            Log(std::string("Timer service ERROR: ") + error.what());
        }
        // A waiting idle check ends with false.
        SettleIdle(false);
        Log("Timer loop ended");
    });
}

void SVPubSub::reset_server_ping() {
    Arm(mPingTimer, mTimings.pingInterval, &SVPubSub::OnPing);
}

void SVPubSub::reset_idle_check() {
    Arm(mIdleTimer, mTimings.idleInterval, &SVPubSub::OnIdle);
}

// Sets the timer (a pending wait is cancelled) and waits on it, on the timer thread.
void SVPubSub::Arm(boost::asio::steady_timer& timer, SVCollabTimings::Duration interval, void (SVPubSub::*fire)()) {
    // A steady_timer must not be used by several threads at once, and callers come from the I/O,
    // timer and idle threads; posting keeps its use on the timer thread.
    boost::asio::post(mTimerIo, [this, &timer, interval, fire] {
        timer.expires_after(interval);
        timer.async_wait([this, fire](const boost::system::error_code& error) {
            if (!error)
                (this->*fire)();
        });
    });
}

bool SVPubSub::CheckLiveness() {
    if (mIo.stopped())
        return false;
    LivenessCheckHook hook;
    {
        std::lock_guard lock(mHookMutex);
        hook = mLivenessCheckHook;
    }
    const auto limit = mTimings.pingTimeout;
    if (hook) {
        bool timedOut = false;
        Waiter waiter = [limit, &timedOut](std::promise<std::any>& promise) {
            std::shared_future<std::any> future = promise.get_future().share();
            if (future.wait_for(limit) != std::future_status::ready) {
                try {
                    // The exception releases whoever else waits on this future. If an answer slips
                    // in first, set_exception throws and is ignored, but the check still counts as
                    // timed out.
                    promise.set_exception(std::make_exception_ptr(std::runtime_error("ping timed out")));
                } catch (const std::future_error&) {
                }
                timedOut = true;
            }
            return future;
        };
        std::shared_future<std::any> answer = hook(waiter);
        if (timedOut || answer.wait_for(limit) != std::future_status::ready)
            return false;
        const std::any value = answer.get();
        // The pointer form of any_cast gives null for an answer that is not a bool, which counts
        // as not alive.
        const bool* alive = std::any_cast<bool>(&value);
        return alive && *alive;
    }
    // Shared, because the call's handler may run after the wait below has timed out and this
    // method has returned.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> future = answer->get_future();
    boost::asio::post(mIo, [this, answer, limit] {
        if (!mSession) {
            answer->set_value(false);
            return;
        }
        try {
            mSession->call(SVCollabNames::kStillThereProcedure, limit,
                                 [answer](const msgpack::object* arguments, std::exception_ptr failure) {
                bool alive = false;
                if (!failure && arguments && arguments->type == msgpack::type::ARRAY && arguments->via.array.size > 0) {
                    const msgpack::object& first = arguments->via.array.ptr[0];
                    alive = first.type == msgpack::type::BOOLEAN && first.via.boolean;
                }
                answer->set_value(alive);
            });
        } catch (const std::exception&) {
            answer->set_value(false);
        }
    });
    return future.wait_for(limit) == std::future_status::ready && future.get();
}

void SVPubSub::OnPing() {
    bool failed = true;
    try {
        failed = !CheckLiveness();
    } catch (const std::exception&) {
        failed = true;
    }
    if (!failed) {
        mMissedChecks = 0;
        reset_server_ping();
        return;
    }
    // When checks fail in a row, the first two read 0 and 1 here and just arm the timer again; the
    // third reads 2 and goes on to ServerLost. One success sets the count back to 0.
    if (mMissedChecks++ < 2) {
        reset_server_ping();
        return;
    }
    SetStatus(ServerLost);
    // No handler, or one that returns true, ends the session; false keeps it running, with the
    // restart hook called and the checks continued.
    if (!mLivenessFailureHandler || mLivenessFailureHandler()) {
        stop();
        return;
    }
    CallRestartHook();
    reset_server_ping();
}

void SVPubSub::CallRestartHook() {
    RestartHook restart;
    {
        std::lock_guard lock(mHookMutex);
        restart = mRestartHook;
    }
    if (restart)
        restart();
}

void SVPubSub::OnIdle() {
    std::thread previous;
    {
        std::lock_guard lock(mThreadMutex);
        previous = std::move(mIdleThread);
    }
    if (previous.joinable())
        previous.join(); // the previous question has been answered by now
    std::lock_guard lock(mThreadMutex);
    // mStopped is tested under the mutex that JoinThreads takes after stop, so a new thread is
    // either collected there or never started.
    if (mStopped.load())
        return;
    auto promise = std::make_shared<std::promise<bool>>();
    {
        std::lock_guard idleLock(mIdleMutex);
        mIdlePromise = promise;
    }
    mIdleThread = std::thread([this, promise] {
        std::future<bool> answer = promise->get_future();
        if (mIdleHandler)
            mIdleHandler(*promise);
        else
            SettleIdle(false);
        const bool keep = answer.get();
        {
            std::lock_guard idleLock(mIdleMutex);
            mIdlePromise.reset();
        }
        if (keep)
            reset_idle_check();
    });
}

void SVPubSub::SettleIdle(bool answer) {
    std::shared_ptr<std::promise<bool>> promise;
    {
        std::lock_guard lock(mIdleMutex);
        promise = mIdlePromise;
    }
    if (!promise)
        return;
    try {
        // The idle handler may have answered already; a second set_value throws future_error, and
        // the first answer stands.
        promise->set_value(answer);
    } catch (const std::future_error&) {
    }
}

} // namespace sv::io_service
