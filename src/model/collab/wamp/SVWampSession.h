#pragma once

#include "model/collab/wamp/SVWAMPTLSTransport.h"

#include <chrono>
#include <map>
#include <optional>

namespace sv::wamp {

// The options of one publication: "exclude_me", "disclose_me", and "eligible" only when set.
struct SVPublishOptions {
    bool exclude_me = true;
    bool disclose_me = true;
    std::optional<std::vector<std::uint64_t>> eligible;
};

// One received event: its publisher (0 when not disclosed), its details map and its positional
// and keyword arguments, each null when the event carries none. Valid during the call only.
struct SVWampEvent {
    std::uint64_t publisher = 0;
    const msgpack::object* details = nullptr;
    const msgpack::object* arguments = nullptr;
    const msgpack::object* keywordArguments = nullptr;
};

// A thin WAMP client session over a RawSocket transport: HELLO and WELCOME or ABORT, GOODBYE,
// SUBSCRIBE and EVENT, PUBLISH without acknowledgement, CALL with a time limit of this side.
// Every operation and every callback runs on the I/O context's thread; a callback gets either
// its result or the failure.
class SVWampSession : public SVWampTransportHandler, public std::enable_shared_from_this<SVWampSession> {
public:
    using Failure = std::exception_ptr;
    using JoinDone = std::function<void(std::uint64_t sessionId, Failure)>;
    using SubscribeDone = std::function<void(std::uint64_t subscriptionId, Failure)>;
    using EventHandler = std::function<void(const SVWampEvent&)>;
    // The RESULT's positional arguments (null when it has none), or the failure.
    using CallDone = std::function<void(const msgpack::object* arguments, Failure)>;
    using LeaveDone = std::function<void(const std::string& reason, Failure)>;
    using FailureHandler = std::function<void(const std::exception&)>;

    SVWampSession(boost::asio::io_context& io, bool debug);
    ~SVWampSession() override;

    void join(const std::string& realm, JoinDone done);
    void subscribe(const std::string& topic, EventHandler handler, SubscribeDone done);
    // Throws protocol_error "message too long" when the message exceeds what may be sent.
    void publish(const std::string& topic, const std::vector<std::vector<char>>& arguments,
                 const SVPublishOptions& options);
    void call(const std::string& procedure, std::chrono::milliseconds timeout, CallDone done);
    void leave(const std::string& reason, LeaveDone done);
    // Fails every pending request with "session stopped".
    void stop();

    std::uint64_t session_id() const { return mSessionId; }
    // Told when the transport breaks below the session.
    void set_failure_handler(FailureHandler handler) { mFailureHandler = std::move(handler); }

    void on_attach(const std::shared_ptr<SVWAMPTLSTransport>& transport) override;
    void on_detach(bool clean, const std::string& reason) override;
    void on_message(msgpack::object_handle&& message) override;
    void on_failure(const std::exception& error) override;

private:
    struct PendingCall {
        CallDone done;
        std::unique_ptr<boost::asio::steady_timer> timer;
    };

    void Send(const msgpack::sbuffer& message);
    std::uint64_t NextRequest() { return ++mLastRequest; }
    void OnEvent(const msgpack::object* fields, std::uint32_t count);
    void OnError(const msgpack::object* fields, std::uint32_t count);
    void FailAll(const std::exception& error);
    void Trace(const std::string& line) const;

    boost::asio::io_context& mIo;
    bool mDebug;
    std::weak_ptr<SVWAMPTLSTransport> mTransport;
    std::uint64_t mSessionId = 0;
    std::uint64_t mLastRequest = 0;
    JoinDone mJoinDone;
    LeaveDone mLeaveDone;
    FailureHandler mFailureHandler;
    std::map<std::uint64_t, SubscribeDone> mPendingSubscriptions;
    std::map<std::uint64_t, EventHandler> mPendingHandlers;
    std::map<std::uint64_t, EventHandler> mSubscriptions;
    std::map<std::uint64_t, PendingCall> mPendingCalls;
};

} // namespace sv::wamp
