/*
 * Speaks the client side of WAMP over an attached transport: it packs requests as MessagePack
 * arrays and matches the router's replies to the callbacks waiting for them. Subscriptions and
 * calls wait in tables keyed by request ID, while join and leave have one slot each. on_message
 * dispatches on the message type, and callbacks are taken out of their slot or table before they
 * run, so they may start new requests. A transport must be attached before a request is sent. When
 * the connection breaks or the session is stopped, FailAll completes whatever is still waiting.
 */
#include "model/collab/wamp/SVWampSession.h"

#include "model/collab/wamp/SVWampErrors.h"

#include <iostream>

namespace sv::wamp {

namespace {

// The first element of a WAMP message. Requests pack one of these values first, and on_message
// switches on it.
enum MessageType : std::uint64_t {
    kHello = 1,
    kWelcome = 2,
    kAbort = 3,
    kGoodbye = 6,
    kError = 8,
    kPublish = 16,
    kPublished = 17,
    kSubscribe = 32,
    kSubscribed = 33,
    kEvent = 36,
    kCall = 48,
    kResult = 50,
};

using Packer = msgpack::packer<msgpack::sbuffer>;

void PackString(Packer& packer, const std::string& text) {
    // The header announces a length in bytes, and exactly that many must follow, or the receiver
    // misreads the rest of the message.
    packer.pack_str(static_cast<std::uint32_t>(text.size()));
    packer.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::uint64_t Id(const msgpack::object& value, const char* what) {
    // Msgpack gives zero and positive integers this type, so negative numbers, floats and strings
    // are refused. The exception leaves on_message, and the transport then closes the connection.
    if (value.type != msgpack::type::POSITIVE_INTEGER)
        throw protocol_error(std::string("WAMP message with a bad ") + what);
    return value.via.u64;
}

// Accepts str and bin alike and copies the bytes. Other types give an empty string, so a caller
// cannot tell them from an empty text.
std::string Text(const msgpack::object& value) {
    if (value.type == msgpack::type::STR)
        return std::string(value.via.str.ptr, value.via.str.size);
    if (value.type == msgpack::type::BIN)
        return std::string(value.via.bin.ptr, value.via.bin.size);
    return std::string();
}

// The value of a key in a msgpack map, or null.
const msgpack::object* Lookup(const msgpack::object& map, const std::string& key) {
    // A value that is not a map acts like a map without the key. The first matching entry wins,
    // and the returned pointer is valid only as long as the message that owns the map.
    if (map.type != msgpack::type::MAP)
        return nullptr;
    for (std::uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& entry = map.via.map.ptr[i];
        if ((entry.key.type == msgpack::type::STR || entry.key.type == msgpack::type::BIN) && Text(entry.key) == key)
            return &entry.val;
    }
    return nullptr;
}

std::exception_ptr Refusal(const std::string& text) {
    return std::make_exception_ptr(protocol_error(text));
}

} // namespace

SVWampSession::SVWampSession(boost::asio::io_context& io, bool debug) : mIo(io), mDebug(debug) {}

SVWampSession::~SVWampSession() = default;

void SVWampSession::on_attach(const std::shared_ptr<SVWAMPTLSTransport>& transport) {
    // Kept as a weak reference, because the transport holds its handler strongly and two strong
    // references would keep each other alive.
    mTransport = transport;
}

void SVWampSession::on_detach(bool, const std::string&) {
    // Callbacks that are still waiting stay where they are; only a reply, a call's timeout, a
    // failure or stop completes them.
    mTransport.reset();
}

void SVWampSession::Send(const msgpack::sbuffer& message) {
    auto transport = mTransport.lock();
    // Throws only when no transport is attached or it no longer exists. An attached transport
    // whose socket is closed drops the message silently.
    if (!transport)
        throw network_error("session not attached");
    transport->send_message(message);
}

// Sends HELLO as [1, realm, details]. The callback runs later, with the session ID on WELCOME or
// with a protocol_error on ABORT.
void SVWampSession::join(const std::string& realm, JoinDone done) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packer.pack_array(3);
    packer.pack_uint64(kHello);
    PackString(packer, realm);
    // {"roles": {"publisher": {"features": {...}}, "subscriber": {}, "caller": {}}}
    packer.pack_map(1);
    PackString(packer, "roles");
    packer.pack_map(3);
    PackString(packer, "publisher");
    packer.pack_map(1);
    PackString(packer, "features");
    // Map sizes count pairs, so 3 stands for the six values that follow. A feature added here
    // needs the count raised with it, or the router reads the later items in the wrong place.
    packer.pack_map(3);
    PackString(packer, "publisher_exclusion");
    packer.pack_true();
    PackString(packer, "publisher_identification");
    packer.pack_true();
    PackString(packer, "subscriber_blackwhite_listing");
    packer.pack_true();
    PackString(packer, "subscriber");
    packer.pack_map(0);
    PackString(packer, "caller");
    packer.pack_map(0);
    // There is one slot, so a second join before the answer replaces the first callback.
    mJoinDone = std::move(done);
    Send(buffer);
}

void SVWampSession::subscribe(const std::string& topic, EventHandler handler, SubscribeDone done) {
    // The router echoes this number in SUBSCRIBED or ERROR, and it is the key that finds both the
    // callback and the event handler again.
    const std::uint64_t request = NextRequest();
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packer.pack_array(4);
    packer.pack_uint64(kSubscribe);
    packer.pack_uint64(request);
    packer.pack_map(0);
    PackString(packer, topic);
    mPendingSubscriptions[request] = std::move(done);
    // The event handler waits apart from mSubscriptions, because events carry the subscription ID,
    // which is known only once the router answers.
    mPendingHandlers[request] = std::move(handler);
    Send(buffer);
}

void SVWampSession::publish(const std::string& topic, const std::vector<std::vector<char>>& arguments,
                            const SVPublishOptions& options) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packer.pack_array(6);
    packer.pack_uint64(kPublish);
    // Nothing is stored under this request number: no acknowledgement is requested, and neither
    // PUBLISHED nor an ERROR for a publish is acted on.
    packer.pack_uint64(NextRequest());
    // The pair count has to agree with the branch below that adds "eligible". A list that is
    // present but empty is still sent, as an empty array, which differs from leaving the key out.
    packer.pack_map(options.eligible ? 3 : 2);
    PackString(packer, "exclude_me");
    packer.pack(options.exclude_me);
    PackString(packer, "disclose_me");
    packer.pack(options.disclose_me);
    if (options.eligible) {
        PackString(packer, "eligible");
        packer.pack_array(static_cast<std::uint32_t>(options.eligible->size()));
        for (std::uint64_t id : *options.eligible)
            packer.pack_uint64(id);
    }
    PackString(packer, topic);
    packer.pack_array(static_cast<std::uint32_t>(arguments.size()));
    for (const std::vector<char>& argument : arguments) {
        // Arguments travel as bin rather than str, so arbitrary bytes are allowed and no text
        // encoding is implied.
        packer.pack_bin(static_cast<std::uint32_t>(argument.size()));
        packer.pack_bin_body(argument.data(), static_cast<std::uint32_t>(argument.size()));
    }
    packer.pack_map(0);
    Send(buffer);
}

void SVWampSession::call(const std::string& procedure, std::chrono::milliseconds timeout, CallDone done) {
    const std::uint64_t request = NextRequest();
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packer.pack_array(5);
    packer.pack_uint64(kCall);
    packer.pack_uint64(request);
    packer.pack_map(0);
    PackString(packer, procedure);
    packer.pack_array(0);
    PendingCall pending{std::move(done), std::make_unique<boost::asio::steady_timer>(mIo)};
    pending.timer->expires_after(timeout);
    // The timer holds the session weakly, so a pending call does not keep it alive until the
    // timeout.
    std::weak_ptr<SVWampSession> weak = weak_from_this();
    pending.timer->async_wait([weak, request](const boost::system::error_code& error) {
        auto self = weak.lock();
        // Erasing a pending call destroys its timer, which ends the wait with an error; that is
        // the normal path when an answer arrives in time.
        if (error || !self)
            return;
        auto found = self->mPendingCalls.find(request);
        // The answer may have been handled after the timer expired but before this callback ran;
        // then the entry is gone and the call has already been completed.
        if (found == self->mPendingCalls.end())
            return;
        // Moved out and erased before it is called, so the callback can issue another call while
        // no iterator into the table is in use.
        CallDone expired = std::move(found->second.done);
        self->mPendingCalls.erase(found);
        expired(nullptr, std::make_exception_ptr(network_error("call timed out")));
    });
    mPendingCalls.emplace(request, std::move(pending));
    Send(buffer);
}

void SVWampSession::leave(const std::string& reason, LeaveDone done) {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    packer.pack_array(3);
    packer.pack_uint64(kGoodbye);
    packer.pack_map(0);
    PackString(packer, reason);
    // No timer guards this wait: the callback runs on the router's GOODBYE, on a connection
    // failure or on stop.
    mLeaveDone = std::move(done);
    Send(buffer);
}

void SVWampSession::stop() {
    // Completes the waiting callbacks with a network_error, but neither closes the transport nor
    // calls mFailureHandler.
    FailAll(network_error("session stopped"));
}

void SVWampSession::on_message(msgpack::object_handle&& handle) {
    const msgpack::object& message = handle.get();
    // The array fields are read without a type check because the transport passes on arrays only.
    // The fields belong to the handle, so pointers to them given to callbacks are valid only
    // during the call.
    const std::uint32_t count = message.via.array.size;
    const msgpack::object* fields = message.via.array.ptr;
    if (count < 1)
        throw protocol_error("empty WAMP message");
    switch (Id(fields[0], "type")) {
    case kWelcome: {
        if (count < 2)
            throw protocol_error("short WELCOME");
        mSessionId = Id(fields[1], "session id");
        Trace("Session joined to realm with session ID " + std::to_string(mSessionId));
        if (auto done = std::move(mJoinDone)) {
            // A moved-from std::function has no guaranteed state, so it is cleared explicitly. A
            // repeated WELCOME then finds no callback and only updates the session ID.
            mJoinDone = nullptr;
            done(mSessionId, nullptr);
        }
        break;
    }
    case kAbort: {
        const std::string reason = count >= 3 ? Text(fields[2]) : std::string("wamp.error.abort");
        if (auto done = std::move(mJoinDone)) {
            mJoinDone = nullptr;
            // A reason that is missing, empty or not text is replaced by the general one, so the
            // join error always has a text.
            done(0, Refusal(reason.empty() ? "wamp.error.abort" : reason));
        }
        break;
    }
    case kGoodbye: {
        // The router's reason is accepted whatever it says.
        const std::string reason = count >= 3 ? Text(fields[2]) : std::string();
        if (auto done = std::move(mLeaveDone)) {
            mLeaveDone = nullptr;
            done(reason, nullptr);
        }
        break;
    }
    case kSubscribed: {
        if (count < 3)
            throw protocol_error("short SUBSCRIBED");
        const std::uint64_t request = Id(fields[1], "request id");
        const std::uint64_t subscription = Id(fields[2], "subscription id");
        auto handler = mPendingHandlers.find(request);
        if (handler != mPendingHandlers.end()) {
            // Installed before the completion callback runs, so events can be delivered as soon as
            // the caller learns of the subscription. If the router returns an ID already in use,
            // the new handler replaces the old one.
            mSubscriptions[subscription] = std::move(handler->second);
            mPendingHandlers.erase(handler);
        }
        auto done = mPendingSubscriptions.find(request);
        if (done != mPendingSubscriptions.end()) {
            SubscribeDone callback = std::move(done->second);
            mPendingSubscriptions.erase(done);
            if (callback)
                callback(subscription, nullptr);
        }
        break;
    }
    case kEvent:
        OnEvent(fields, count);
        break;
    case kResult: {
        if (count < 3)
            throw protocol_error("short RESULT");
        auto found = mPendingCalls.find(Id(fields[1], "request id"));
        if (found == mPendingCalls.end())
            break; // a late answer to a call that timed out
        CallDone done = std::move(found->second.done);
        mPendingCalls.erase(found);
        // RESULT is [50, request, details, arguments], so the arguments are the fourth field, and
        // null tells the callback that there were none.
        done(count >= 4 ? &fields[3] : nullptr, nullptr);
        break;
    }
    case kError:
        OnError(fields, count);
        break;
    default:
        break; // PUBLISHED and whatever else a router sends that this session never asks for
    }
}

void SVWampSession::OnEvent(const msgpack::object* fields, std::uint32_t count) {
    // One malformed event is dropped; it never ends the session of its receivers.
    try {
        // EVENT is [36, subscription, publication, details, arguments, keyword arguments], and the
        // last two may be absent. Throwing here ends in the catch below and not in the transport.
        if (count < 4 || fields[1].type != msgpack::type::POSITIVE_INTEGER)
            throw protocol_error("malformed EVENT");
        auto subscription = mSubscriptions.find(fields[1].via.u64);
        // Events for an unknown subscription are ignored without a trace line.
        if (subscription == mSubscriptions.end() || !subscription->second)
            return;
        SVWampEvent event;
        event.details = &fields[3];
        if (const msgpack::object* publisher = Lookup(fields[3], "publisher"))
            if (publisher->type == msgpack::type::POSITIVE_INTEGER)
                event.publisher = publisher->via.u64;
        event.arguments = count >= 5 ? &fields[4] : nullptr;
        event.keywordArguments = count >= 6 ? &fields[5] : nullptr;
        // Runs inside the try, so a std::exception thrown by the receiver also costs only this
        // event.
        subscription->second(event);
    } catch (const std::exception& error) {
        std::cerr << "[SVDEBUG]: event dropped: " << error.what() << std::endl;
    }
}

void SVWampSession::OnError(const msgpack::object* fields, std::uint32_t count) {
    // ERROR is [8, request type, request, details, error]. For example, [8, 32, 7, {}, text]
    // refuses subscription request 7: its handler is discarded and its callback gets ID 0 with the
    // text.
    if (count < 5)
        throw protocol_error("short ERROR");
    const std::uint64_t requestType = Id(fields[1], "request type");
    const std::uint64_t request = Id(fields[2], "request id");
    const std::string error = Text(fields[4]);
    if (requestType == kSubscribe) {
        mPendingHandlers.erase(request);
        auto done = mPendingSubscriptions.find(request);
        if (done != mPendingSubscriptions.end()) {
            SubscribeDone callback = std::move(done->second);
            mPendingSubscriptions.erase(done);
            if (callback)
                callback(0, Refusal(error));
        }
    } else if (requestType == kCall) {
        auto found = mPendingCalls.find(request);
        if (found != mPendingCalls.end()) {
            CallDone done = std::move(found->second.done);
            mPendingCalls.erase(found);
            done(nullptr, Refusal(error));
        }
    }
}

void SVWampSession::on_failure(const std::exception& error) {
    // Waiting callbacks hear of the failure first, so no request is left from before it when
    // mFailureHandler runs.
    FailAll(error);
    if (mFailureHandler)
        mFailureHandler(error);
}

void SVWampSession::FailAll(const std::exception& error) {
    // The concrete type is rebuilt because copying through the std::exception reference would lose
    // both type and text. What is not a protocol_error is passed on as a network_error.
    const std::exception_ptr failure =
        dynamic_cast<const protocol_error*>(&error) ? std::make_exception_ptr(protocol_error(error.what()))
                                                    : std::make_exception_ptr(network_error(error.what()));
    if (auto done = std::move(mJoinDone)) {
        mJoinDone = nullptr;
        done(0, failure);
    }
    if (auto done = std::move(mLeaveDone)) {
        mLeaveDone = nullptr;
        done(std::string(), failure);
    }
    // The tables are emptied before any callback runs, so a request started from a callback goes
    // into a fresh table and does not disturb this loop. Established entries in mSubscriptions are
    // kept.
    auto subscriptions = std::move(mPendingSubscriptions);
    mPendingSubscriptions.clear();
    mPendingHandlers.clear();
    for (auto& [request, done] : subscriptions)
        if (done)
            done(0, failure);
    auto calls = std::move(mPendingCalls);
    mPendingCalls.clear();
    // The timers go away with the local table at the end, which cancels their waits, so a call
    // failed here does not time out as well.
    for (auto& [request, pending] : calls)
        pending.done(nullptr, failure);
}

void SVWampSession::Trace(const std::string& line) const {
    if (mDebug)
        std::cerr << "[SVDEBUG]: " << line << std::endl;
}

} // namespace sv::wamp
