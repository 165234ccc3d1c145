/*
 * Carries one connection from TLS setup to teardown on the thread that calls run. After resolving
 * the host it connects, joins, fetches the room id unless one is set, and subscribes; from the
 * connect on, each step starts in the completion handler of the one before. When a step fails, its
 * handler sets a status and calls handle_error, whose stop closes the queue and ends both I/O
 * contexts, so that run goes on to its cleanup. mStopped is never cleared, which makes the object
 * good for a single run.
 */
#include "model/collab/wamp/SVPubSub.h"

#include "model/collab/wamp/SVWAMPTLSTransport.h"
#include "model/collab/wamp/SVWampErrors.h"
#include "model/collab/wamp/SVWampSession.h"

#include "SVCollabAuthorities.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <iostream>

namespace sv::io_service {

namespace {

// The debug log is switched on by the environment alone; it never shows payloads.
bool DebugFromEnvironment() {
    const char* value = std::getenv("SCRIVORA_COLLAB_DEBUG");
    // Unset, empty and exactly "0" mean off; other text turns the log on, even "false" or "00".
    return value && *value && std::string(value) != "0";
}


int LogVerification(int preverified, X509_STORE_CTX* store) {
    char subject[256] = {};
    char issuer[256] = {};
    if (X509* certificate = X509_STORE_CTX_get_current_cert(store)) {
        X509_NAME_oneline(X509_get_subject_name(certificate), subject, sizeof subject);
        X509_NAME_oneline(X509_get_issuer_name(certificate), issuer, sizeof issuer);
    }
    std::cerr << "[SVDEBUG]: Subject: " << subject << "\nIssuer: " << issuer
              << "\nDepth: " << X509_STORE_CTX_get_error_depth(store) << "\nVerified? " << (preverified ? 1 : 0)
              << "\n";
    // OpenSSL's own verdict goes back unchanged, so logging cannot turn a rejected certificate
    // into an accepted one.
    return preverified;
}

} // namespace

SVPubSub::SVPubSub(std::string certificateAuthority, std::string host, std::uint32_t port,
                   const SVCollabTimings& timings)
    : mPingTimer(mTimerIo),
      mIdleTimer(mTimerIo),
      mCertificateAuthority(std::move(certificateAuthority)),
      mHost(std::move(host)),
      mPort(port),
      mTimings(timings),
      mDebug(DebugFromEnvironment()),
      mLeaveFuture(mLeavePromise.get_future().share()) {}

// stop comes first, since JoinThreads would otherwise wait for threads that have no reason to end.
// Settling the leave last gives a caller still holding its future false instead of a broken
// promise.
SVPubSub::~SVPubSub() {
    stop();
    JoinThreads();
    SettleLeave(false);
}

void SVPubSub::initialize_ssl_context(boost::asio::ssl::context& tls) {
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    tls.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                    boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                    boost::asio::ssl::context::no_tlsv1_1);
    SSL_CTX_set_options(tls.native_handle(), SSL_OP_NO_RENEGOTIATION);
    for (const std::string_view authority : {SVCollabBuiltInRoot(), std::string_view(mCertificateAuthority)}) {
        if (authority.empty())
            continue;
        boost::system::error_code error;
        tls.add_certificate_authority(boost::asio::buffer(authority.data(), authority.size()), error);
        if (error)
            throw boost::system::system_error(error, "add_certificate_authority");
    }
    // OpenSSL counts neither the server's certificate nor the trust anchor here: 2 allows up to
    // two intermediate certificates between them, and a longer chain fails.
    tls.set_verify_depth(2);
    tls.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
    if (mDebug)
        SSL_CTX_set_verify(tls.native_handle(), SSL_CTX_get_verify_mode(tls.native_handle()), &LogVerification);
}

void SVPubSub::run(const std::string& realm, SubscribedHandler subscribed, EventHandler event,
                   LivenessFailureHandler livenessFailure, IdleHandler idle) {
    mSubscribedHandler = std::move(subscribed);
    mEventHandler = std::move(event);
    mLivenessFailureHandler = std::move(livenessFailure);
    mIdleHandler = std::move(idle);
    {
        std::lock_guard lock(mThreadMutex);
        mLoopThread = std::this_thread::get_id();
    }
    Log("Running on " + std::to_string(BOOST_VERSION));
    bool started = false;
    try {
        mTls = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
        initialize_ssl_context(*mTls);
        boost::asio::ip::tcp::resolver resolver(mIo);
        boost::system::error_code error;
        auto results = resolver.resolve(mHost, std::to_string(mPort),
                                        boost::asio::ip::tcp::resolver::address_configured, error);
        if (error)
            throw boost::system::system_error(error, "resolve");
        // Every address of the host is tried in turn.
        sv::wamp::SVWAMPTLSTransport::Endpoints endpoints;
        for (const auto& entry : results)
            endpoints.push_back(entry.endpoint());
        mTransport = std::make_shared<sv::wamp::SVWAMPTLSTransport>(mIo, *mTls, std::move(endpoints), mHost,
                                                                    mTimings, mDebug);
        // The transport's reports feed mBacklog, which send_loop checks before it takes the next
        // message; without the wake-up a sender held back by a slow socket would sleep on.
        mTransport->set_write_progress([this](std::size_t pending) {
            {
                std::lock_guard lock(mBacklogMutex);
                mBacklog = pending;
            }
            mBacklogChanged.notify_all();
        });
        mSession = std::make_shared<sv::wamp::SVWampSession>(mIo, mDebug);
        mTransport->attach(mSession);
        mSession->set_failure_handler([this](const std::exception& failure) { OnTransportFailure(failure); });
        mTransport->connect([this, realm](std::exception_ptr failure) {
            if (!failure) {
                OnConnected(realm);
                return;
            }
            RaiseSetupFailure();
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                handle_error(error);
            }
        });
        started = true;
    } catch (const std::exception& error) {
        RaiseSetupFailure();
        std::cerr << "[SVDEBUG]: " << error.what() << std::endl;
    }
    if (started && !mStopped.load()) {
        mRunning = true;
        Log("Starting I/O loop ...");
        // An exception from a handler leaves mIo.run. handle_error then stops the context, so run
        // returns at once on the next pass and the loop breaks.
        for (;;) {
            try {
                mIo.run();
                break;
            } catch (const sv::wamp::protocol_error& error) {
                SetStatus(ProtocolError);
                handle_error(error);
            } catch (const std::exception& error) {
                SetStatus(LoopError);
                handle_error(error);
            }
        }
        mRunning = false;
    }
    // The loop may have ended while the sender still waits on the queue; stop wakes the helper
    // threads so that JoinThreads can return.
    stop();
    JoinThreads();
    if (mTransport) {
        try {
            if (status() != ConnectFailed && mTransport->is_connected())
                mTransport->disconnect();
            if (mTransport->has_handler())
                mTransport->detach();
        } catch (const std::exception& error) {
            std::cerr << "[SVDEBUG]: " << error.what() << std::endl;
        }
    }
    if (mSession)
        mSession->stop();
    mSession.reset();
    mTransport.reset();
    SettleLeave(false);
    Log("I/O loop ended");
}

// Moves the status to ConnectFailed only from values up to KeepAfterLivenessFailure, so a higher
// status set earlier stays. A failed compare_exchange_weak reloads current, and the test is made
// again on that value.
void SVPubSub::RaiseSetupFailure() {
    int current = mStatus.load();
    while (current <= KeepAfterLivenessFailure && !mStatus.compare_exchange_weak(current, ConnectFailed)) {
    }
}

void SVPubSub::OnConnected(const std::string& realm) {
    SetStatus(Connected);
    Log("transport connected");
    mSession->join(realm, [this](std::uint64_t sessionId, std::exception_ptr failure) {
        if (failure) {
            SetStatus(JoinFailed);
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                handle_error(error);
            }
            return;
        }
        OnJoined(sessionId);
    });
}

void SVPubSub::OnJoined(std::uint64_t sessionId) {
    // A nonzero id is how OnTransportFailure tells a connection lost after the join from one that
    // never got that far, so it is stored before any further step.
    mSessionId = sessionId;
    if (!room_id().empty()) {
        subscribe();
        return;
    }
    // The room-id call has a limit of this side: a router that never answers ends the attempt.
    mSession->call(SVCollabNames::kRoomIdProcedure, mTimings.roomIdTimeout,
                   [this](const msgpack::object* arguments, std::exception_ptr failure) {
        try {
            if (failure)
                std::rethrow_exception(failure);
            // The answer must be a list whose first element is text, as STR or BIN; an empty list,
            // a map or a number ends the attempt as JoinFailed.
            if (!arguments || arguments->type != msgpack::type::ARRAY || arguments->via.array.size < 1)
                throw sv::wamp::protocol_error("room id missing");
            const msgpack::object& first = arguments->via.array.ptr[0];
            if (first.type == msgpack::type::STR)
                set_room_id(std::string(first.via.str.ptr, first.via.str.size));
            else if (first.type == msgpack::type::BIN)
                set_room_id(std::string(first.via.bin.ptr, first.via.bin.size));
            else
                throw sv::wamp::protocol_error("room id is not text");
        } catch (const std::exception& error) {
            SetStatus(JoinFailed);
            handle_error(error);
            return;
        }
        subscribe();
    });
}

void SVPubSub::OnTransportFailure(const std::exception& error) {
    const int current = mStatus.load();
    // After a leave or a stop a broken connection is expected, so the status stays as it is and
    // nothing is reported.
    if (current == Left || mStopped.load()) {
        stop();
        return;
    }
    if (dynamic_cast<const sv::wamp::protocol_error*>(&error))
        SetStatus(ProtocolError);
    else if (mSessionId.load() != 0)
        SetStatus(ServerLost); // the router closed or the connection broke after the join
    else
        SetStatus(ConnectFailed);
    handle_error(error);
}

void SVPubSub::Log(const std::string& message) const {
    if (mDebug)
        std::cerr << "[SVDEBUG]: " + message + "\n";
}

// Sets no status itself; callers in this class set it beforehand, because after stop the loop ends
// and the status is what tells why.
void SVPubSub::handle_error(const std::exception& error) {
    std::cerr << "[SVDEBUG]: " << error.what() << std::endl;
    stop();
}

void SVPubSub::stop() {
    mStopped = true;
    mQueue.Close();
    {
        // The empty lock closes a gap: send_loop may have seen mStopped false and not yet be
        // asleep. Taking the mutex waits until it sleeps, so the notification below reaches it;
        // otherwise the wake-up could be lost and JoinThreads would hang.
        std::lock_guard lock(mBacklogMutex);
    }
    mBacklogChanged.notify_all();
    mIo.stop();
    mTimerIo.stop();
    // Gives a pending idle question its answer, or its thread would stay in get and JoinThreads
    // would wait for it.
    SettleIdle(false);
}

bool SVPubSub::is_session_thread() const {
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard lock(mThreadMutex);
    return self == mLoopThread || self == mSenderThread.get_id() || self == mTimerThread.get_id() ||
           self == mIdleThread.get_id();
}

void SVPubSub::JoinThreads() {
    std::thread sender, timer, idle;
    {
        std::lock_guard lock(mThreadMutex);
        // The handles are moved out under the lock and joined outside it, because OnIdle on the
        // timer thread takes the same mutex; joining with it held could deadlock. A later call
        // finds the members empty.
        sender = std::move(mSenderThread);
        timer = std::move(mTimerThread);
        idle = std::move(mIdleThread);
    }
    for (std::thread* thread : {&sender, &timer, &idle}) {
        if (!thread->joinable())
            continue;
        if (thread->get_id() == std::this_thread::get_id())
            thread->detach();
        else
            thread->join();
    }
}

std::string SVPubSub::room_id() const {
    std::lock_guard lock(mRoomMutex);
    return mRoomId;
}

void SVPubSub::set_room_id(std::string roomId) {
    std::lock_guard lock(mRoomMutex);
    mRoomId = std::move(roomId);
}

// Replaces both hooks together. The code that calls a hook copies it under this mutex and releases
// the mutex first, so a hook may itself call this method.
void SVPubSub::set_liveness_hooks(RestartHook restart, LivenessCheckHook check) {
    std::lock_guard lock(mHookMutex);
    mRestartHook = std::move(restart);
    mLivenessCheckHook = std::move(check);
}

// Its handlers run on the thread inside run and no longer fire once stop has ended the loop. The
// timer is bound to mIo, so it must be destroyed before this object.
std::unique_ptr<boost::asio::steady_timer> SVPubSub::make_timer() {
    return std::make_unique<boost::asio::steady_timer>(mIo);
}

} // namespace sv::io_service
