#pragma once

#include <future>
#include <mutex>
#include <string>
#include <utility>

// The answer to a connection status: the room to join again and the name to join with, or two
// empty texts for nothing more to do. Answered once; later answers are ignored.
class SVCollabReconnect {
public:
    using Pair = std::pair<std::string, std::string>;

    SVCollabReconnect() : mFuture(mPromise.get_future()) {}

    void Answer(const std::string& roomId, const std::string& userName) {
        std::call_once(mOnce, [&] { mPromise.set_value(Pair(roomId, userName)); });
    }
    void AnswerEmpty() { Answer(std::string(), std::string()); }
    bool IsAnswered() const { return mFuture.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // The answer; two empty texts while none has come.
    Pair Get() const { return IsAnswered() ? mFuture.get() : Pair(); }

private:
    std::once_flag mOnce;
    std::promise<Pair> mPromise;
    std::shared_future<Pair> mFuture;
};
