#pragma once

#include "model/collab/wamp/SVCollabTimings.h"
#include "model/collab/wamp/SVOutgoingQueue.h"
#include "model/collab/wamp/SVPubSubStatus.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include "model/collab/wamp/SVMsgpack.h"

#include <any>
#include <condition_variable>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sv::wamp {
class SVWampSession;
class SVWAMPTLSTransport;
struct SVWampEvent;
} // namespace sv::wamp

namespace sv::io_service {

// The WAMP names of a collaboration session.
namespace SVCollabNames {
inline const std::string kRoomIdProcedure = "example.scrivora.collab.get_room_id";
inline const std::string kStillThereProcedure = "example.scrivora.collab.still_there";
inline const std::string kBroadcastTopic = "example.scrivora.collab.broadcast";
inline const std::string kRoomTopicPrefix = "example.scrivora.collab.private.";
inline const std::string kTestTopicMarker = "example.scrivora.collab.test.unit.";
inline const std::string kLeaveReason = "wamp.error.close_realm";
} // namespace SVCollabNames

// One live connection to the collaboration server: resolves and connects it over TLS, joins the
// realm, obtains the room id, subscribes to the broadcast and room topics, publishes the queued
// messages from its sender thread, checks liveness on its timer thread and leaves. The caller of
// run carries the I/O loop; every thread the session starts is its own and ends before run
// returns; work it posts to its own I/O contexts refers to it plainly, since those contexts die
// with it. Made once per connection attempt and never reused.
class SVPubSub {
public:
    // "publisher": the publisher's session id (std::uint64_t), when the router disclosed it;
    // "topic": the topic the event came on (std::string).
    using Details = std::map<std::string, std::any>;
    using EventHandler = std::function<bool(const Details& details, const std::vector<msgpack::object>& arguments,
                                            const std::map<std::string, msgpack::object>& keywordArguments)>;
    using SubscribedHandler = std::function<void()>;
    using LivenessFailureHandler = std::function<bool()>;
    using IdleHandler = std::function<void(std::promise<bool>&)>;
    using Waiter = std::function<std::shared_future<std::any>(std::promise<std::any>&)>;
    using LivenessCheckHook = std::function<std::shared_future<std::any>(const Waiter&)>;
    using RestartHook = std::function<void()>;

    // The certificate authority is PEM text trusted beside the built-in root (empty: none).
    SVPubSub(std::string certificateAuthority, std::string host, std::uint32_t port,
             const SVCollabTimings& timings = SVCollabTimings());
    ~SVPubSub();
    SVPubSub(const SVPubSub&) = delete;
    SVPubSub& operator=(const SVPubSub&) = delete;

    // Carries out the connection and runs the I/O loop until it ends; never throws.
    void run(const std::string& realm, SubscribedHandler subscribed, EventHandler event,
             LivenessFailureHandler livenessFailure, IdleHandler idle);
    void set_liveness_hooks(RestartHook restart, LivenessCheckHook check);

    SVPubSubStatus status() const { return static_cast<SVPubSubStatus>(mStatus.load()); }
    std::uint64_t session_id() const { return mSessionId.load(); }
    std::string room_id() const;
    void set_room_id(std::string roomId);
    // Whether run's I/O loop is running.
    bool is_running() const { return mRunning.load(); }
    // A timer on the I/O context, for asynchronous waits only.
    std::unique_ptr<boost::asio::steady_timer> make_timer();

    // Queue a message (kinds 0, 1, 4, 5, or 2 and 6 with recipients); nothing waits for sending.
    void publish(int kind, const std::vector<std::vector<char>>& arguments);
    void send_to_recipients(int kind, const std::vector<std::uint64_t>& recipients,
                            const std::vector<std::vector<char>>& arguments);

    // Leaves the realm with "wamp.error.close_realm"; the future becomes true once the router
    // answered, false when leaving failed. At once true after a failed connection.
    std::shared_future<bool> leave();
    // Closes the queue and ends the I/O loop; safe on any thread.
    void stop();
    // Reports an error and ends the I/O loop.
    void handle_error(const std::exception& error);
    // Whether the calling thread is one of the session's threads.
    bool is_session_thread() const;

    const SVCollabTimings& timings() const { return mTimings; }

private:
    void initialize_ssl_context(boost::asio::ssl::context& tls);
    void SetStatus(SVPubSubStatus status) { mStatus.store(status); }
    void RaiseSetupFailure();
    void OnConnected(const std::string& realm);
    void OnJoined(std::uint64_t sessionId);
    void OnTransportFailure(const std::exception& error);
    void subscribe();
    void Deliver(const std::string& topic, const sv::wamp::SVWampEvent& event);
    std::string RoomTopic() const;
    void send_loop();
    void Queue(SVOutgoingMessage&& message);
    void PublishOnLoop(SVOutgoingMessage&& message, const std::string& topic);
    void do_leave();
    void SettleLeave(bool left);

    // Liveness and the idle check, on the timer thread.
    void StartTimerLoop();
    void reset_server_ping();
    void reset_idle_check();
    void Arm(boost::asio::steady_timer& timer, SVCollabTimings::Duration interval, void (SVPubSub::*fire)());
    void OnPing();
    void CallRestartHook();
    bool CheckLiveness();
    void OnIdle();
    void SettleIdle(bool answer);
    void JoinThreads();
    void Log(const std::string& message) const;

    // Destroyed last: the TLS context outlives every stream made on it.
    std::unique_ptr<boost::asio::ssl::context> mTls;
    boost::asio::io_context mIo;
    boost::asio::io_context mTimerIo;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> mTimerWork;
    boost::asio::steady_timer mPingTimer;
    boost::asio::steady_timer mIdleTimer;

    std::string mCertificateAuthority;
    std::string mHost;
    std::uint32_t mPort;
    SVCollabTimings mTimings;
    bool mDebug;

    SubscribedHandler mSubscribedHandler;
    EventHandler mEventHandler;
    LivenessFailureHandler mLivenessFailureHandler;
    IdleHandler mIdleHandler;
    mutable std::mutex mHookMutex;
    RestartHook mRestartHook;
    LivenessCheckHook mLivenessCheckHook;

    // Used on the I/O thread only.
    std::shared_ptr<sv::wamp::SVWampSession> mSession;
    std::shared_ptr<sv::wamp::SVWAMPTLSTransport> mTransport;

    mutable std::mutex mRoomMutex;
    std::string mRoomId;
    std::atomic<int> mStatus{None};
    std::atomic<std::uint64_t> mSessionId{0};
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mStopped{false};
    std::atomic<bool> mSubscribed{false};
    int mMissedChecks = 0; // timer thread only

    SVOutgoingQueue mQueue;
    // The sender waits while more than this is written to the socket and not yet sent, so that a
    // connection that does not drain fills the outgoing queue instead of memory without bound.
    static constexpr std::size_t kSenderBacklog = 4 * 1024 * 1024;
    std::mutex mBacklogMutex;
    std::condition_variable mBacklogChanged;
    std::size_t mBacklog = 0; // written to the socket and not yet sent
    std::size_t mPosted = 0;  // handed to the I/O loop and not yet written

    std::mutex mLeaveMutex;
    std::promise<bool> mLeavePromise;
    std::shared_future<bool> mLeaveFuture;
    bool mLeaveSettled = false;

    std::mutex mIdleMutex;
    std::shared_ptr<std::promise<bool>> mIdlePromise;

    mutable std::mutex mThreadMutex;
    std::thread::id mLoopThread;
    std::thread mSenderThread;
    std::thread mTimerThread;
    std::thread mIdleThread;
};

} // namespace sv::io_service
