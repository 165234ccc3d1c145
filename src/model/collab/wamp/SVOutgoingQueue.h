#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace sv::io_service {

// One message waiting to be published: its kind (what the sender does with it), the session ids
// of its recipients (kinds 2 and 6) and its positional arguments, each a packet in its wire form.
struct SVOutgoingMessage {
    int kind = -1;
    std::vector<std::uint64_t> recipients;
    std::vector<std::vector<char>> arguments;
};

// The queue between the threads that send and the session's sender thread. It holds at most
// 10,000 messages or 64 MiB of arguments; closing it wakes every waiter, and a closed queue takes
// nothing more.
class SVOutgoingQueue {
public:
    static constexpr std::size_t kMaxMessages = 10'000;
    static constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;

    enum class PushResult { Queued, Closed, Full };
    enum class PopResult { Closed, Taken };

    PushResult Push(SVOutgoingMessage&& message);
    // Waits while the queue is open and empty.
    PopResult Pop(SVOutgoingMessage& message);
    void Close();
    bool IsOpen() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<SVOutgoingMessage> mMessages;
    std::size_t mBytes = 0;
    bool mOpen = true;
};

} // namespace sv::io_service
