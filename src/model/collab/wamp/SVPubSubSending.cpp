/*
 * Takes messages from callers to the router and hands incoming events to mEventHandler. publish
 * and send_to_recipients only fill mQueue; the sender thread empties it in order and posts the
 * messages to mIo, since the session is used on the I/O thread alone. mPosted and mBacklog count
 * bytes under way and hold the sender back when the socket is slow. A leave after subscribing
 * travels the same queue as kind 3, so that it follows what was queued before it. The room id must
 * be set before subscribe, which starts the sender.
 */
#include "model/collab/wamp/SVPubSub.h"

#include "model/collab/wamp/SVWampErrors.h"
#include "model/collab/wamp/SVWampSession.h"

#include <boost/asio/post.hpp>

#include <iostream>

namespace sv::io_service {

namespace {

// Kinds 4, 5 and 6 are sent without putting off the idle question.
bool CountsAsActivity(int kind) {
    return kind == 0 || kind == 1 || kind == 2;
}

} // namespace

std::string SVPubSub::RoomTopic() const {
    const std::string roomId = room_id();
    if (mTimings.allowTestTopics && roomId.find(SVCollabNames::kTestTopicMarker) != std::string::npos)
        return roomId;
    // The id "abc" gives the topic "example.scrivora.collab.private.abc".
    return SVCollabNames::kRoomTopicPrefix + roomId;
}

void SVPubSub::subscribe() {
    StartTimerLoop();
    CallRestartHook();
    reset_server_ping();
    mSession->subscribe(SVCollabNames::kBroadcastTopic,
                        [this](const sv::wamp::SVWampEvent& event) { Deliver(SVCollabNames::kBroadcastTopic, event); },
                        nullptr);
    const std::string topic = RoomTopic();
    mSession->subscribe(topic, [this, topic](const sv::wamp::SVWampEvent& event) { Deliver(topic, event); },
                        [this](std::uint64_t subscription, std::exception_ptr failure) {
        try {
            if (failure)
                std::rethrow_exception(failure);
            if (!mSubscribedHandler)
                throw std::runtime_error("no subscribed handler");
            Log("subscribed with subscription ID " + std::to_string(subscription));
            mSubscribedHandler();
        } catch (const std::exception& error) {
            // A session that cannot hear its room never starts: the attempt ends.
            SetStatus(SubscribeFailed);
            handle_error(error);
        }
    });
    mSubscribed = true;
    // JoinThreads takes this mutex after stop, so a sender started here is sure to be collected,
    // and none starts once mStopped is seen.
    std::lock_guard lock(mThreadMutex);
    if (!mStopped.load())
        mSenderThread = std::thread([this] { send_loop(); });
}

void SVPubSub::Deliver(const std::string& topic, const sv::wamp::SVWampEvent& event) {
    // A malformed event throws here and is dropped by the session, alone.
    std::vector<msgpack::object> arguments;
    if (event.arguments) {
        if (event.arguments->type != msgpack::type::ARRAY)
            throw sv::wamp::protocol_error("event arguments are not a list");
        // These copies are shallow: text and nested values still point into the event's memory, so
        // the handler must copy what it keeps.
        arguments.assign(event.arguments->via.array.ptr, event.arguments->via.array.ptr + event.arguments->via.array.size);
    }
    std::map<std::string, msgpack::object> keywordArguments;
    if (event.keywordArguments && !event.keywordArguments->is_nil()) {
        if (event.keywordArguments->type != msgpack::type::MAP)
            throw sv::wamp::protocol_error("event keyword arguments are not a map");
        const msgpack::object_map& map = event.keywordArguments->via.map;
        for (std::uint32_t i = 0; i < map.size; ++i) {
            const msgpack::object& key = map.ptr[i].key;
            if (key.type == msgpack::type::STR)
                keywordArguments[std::string(key.via.str.ptr, key.via.str.size)] = map.ptr[i].val;
            else if (key.type == msgpack::type::BIN)
                keywordArguments[std::string(key.via.bin.ptr, key.via.bin.size)] = map.ptr[i].val;
            else
                throw sv::wamp::protocol_error("event keyword is not text");
        }
    }
    if (!mEventHandler) {
        reset_idle_check();
        return;
    }
    Details details{{"topic", topic}};
    // For an undisclosed publisher the key is left out altogether, so a handler has to look for it
    // rather than assume it.
    if (event.publisher != 0)
        details["publisher"] = event.publisher;
    if (mEventHandler(details, arguments, keywordArguments))
        reset_idle_check();
}

void SVPubSub::publish(int kind, const std::vector<std::vector<char>>& arguments) {
    SVOutgoingMessage message;
    message.kind = kind;
    message.arguments = arguments;
    Queue(std::move(message));
}

void SVPubSub::send_to_recipients(int kind, const std::vector<std::uint64_t>& recipients,
                                  const std::vector<std::vector<char>>& arguments) {
    SVOutgoingMessage message;
    message.kind = kind;
    message.recipients = recipients;
    message.arguments = arguments;
    Queue(std::move(message));
}

void SVPubSub::Queue(SVOutgoingMessage&& message) {
    // Closed is passed over in silence: after stop a message is dropped and the caller is not
    // told.
    if (mQueue.Push(std::move(message)) == SVOutgoingQueue::PushResult::Full) {
        // A queue that no longer drains ends the session rather than dropping edits unseen.
        SetStatus(SendFailed);
        handle_error(std::runtime_error("outgoing queue full"));
    }
}

void SVPubSub::send_loop() {
    Log("Start sending.");
    const std::string topic = RoomTopic();
    SVOutgoingMessage message;
    while (status() != Left && mQueue.Pop(message) == SVOutgoingQueue::PopResult::Taken) {
        // Publishes posted earlier run before the leave that do_leave posts, because a single
        // thread runs mIo and takes posted work in order.
        if (message.kind == 3) {
            do_leave();
            break;
        }
        if (message.kind < 0 || message.kind > 6)
            continue;
        if ((message.kind == 2 || message.kind == 6) && message.recipients.empty()) {
            // An empty "eligible" list would reach nobody on one router and everybody on another.
            std::cerr << "[SVDEBUG]: message for no recipients dropped" << std::endl;
            continue;
        }
            std::size_t size = 0;
        for (const std::vector<char>& argument : message.arguments)
            size += argument.size();
        {
            // Counted before the post, so the subtraction on the I/O thread cannot run ahead of it
            // and wrap the unsigned total.
            std::lock_guard lock(mBacklogMutex);
            mPosted += size;
        }
        boost::asio::post(mIo, [this, topic, size, message = std::move(message)]() mutable {
            PublishOnLoop(std::move(message), topic);
            {
                std::lock_guard lock(mBacklogMutex);
                mPosted -= size;
            }
            mBacklogChanged.notify_all();
        });
        message = SVOutgoingMessage();
        std::unique_lock lock(mBacklogMutex);
        // The limit is checked after posting, so a single message larger than 4 MiB still goes
        // out. With 3 MiB posted and 1 MiB unsent the sum is just at the limit and the loop goes
        // on; one byte more and it sleeps until bytes drain or stop is called. Meanwhile new
        // messages collect in mQueue, up to its own limit.
        mBacklogChanged.wait(lock, [this] { return mPosted + mBacklog <= kSenderBacklog || mStopped.load(); });
    }
    Log("No longer sending.");
}

void SVPubSub::PublishOnLoop(SVOutgoingMessage&& message, const std::string& topic) {
    if (!mSession || mStopped.load())
        return;
    sv::wamp::SVPublishOptions options;
    // Kinds 0 and 4 come back to this session as events too; for the others the router leaves the
    // publisher out.
    options.exclude_me = !(message.kind == 0 || message.kind == 4);
    // Asks the router to name this session to receivers, which is where "publisher" in Deliver
    // comes from.
    options.disclose_me = true;
    if (message.kind == 2 || message.kind == 6)
        options.eligible = std::move(message.recipients);
    try {
        mSession->publish(topic, message.arguments, options);
    } catch (const std::exception& error) {
        SetStatus(SendFailed);
        handle_error(error);
        return;
    }
    if (CountsAsActivity(message.kind))
        reset_idle_check();
}

std::shared_future<bool> SVPubSub::leave() {
    // Stopped first, so that no further ping or idle question starts while the leave is under way.
    mTimerIo.stop();
    // A connection that has failed or ended has nothing to leave. (A loss the controller chose to
    // ride out leaves status 11 behind on a session that still runs: that one leaves the realm.)
    if (!mRunning.load() || mStopped.load() || (status() >= ConnectFailed && status() != ServerLost)) {
        SetStatus(Left);
        SettleLeave(true);
        return mLeaveFuture;
    }
    // Before subscribe has run there is no sender thread to take a queued message, so the leave
    // goes straight to the I/O loop.
    if (mSubscribed.load()) {
        SVOutgoingMessage message;
        message.kind = 3;
        mQueue.Push(std::move(message));
    } else {
        do_leave();
    }
    return mLeaveFuture;
}

void SVPubSub::do_leave() {
    boost::asio::post(mIo, [this] {
        if (!mSession) {
            SetStatus(Left);
            SettleLeave(true);
            return;
        }
        try {
            mSession->leave(SVCollabNames::kLeaveReason, [this](const std::string&, std::exception_ptr failure) {
                SetStatus(Left);
                // The router's answer is recorded before stop; the SettleLeave(false) that run
                // makes at its end then has no effect.
                SettleLeave(!failure);
                stop();
            });
        } catch (const std::exception& error) {
            SettleLeave(false);
            handle_error(error);
        }
    });
}

void SVPubSub::SettleLeave(bool left) {
    std::lock_guard lock(mLeaveMutex);
    // The first caller decides the result; a second set_value on the promise would throw.
    if (mLeaveSettled)
        return;
    mLeaveSettled = true;
    mLeavePromise.set_value(left);
}

} // namespace sv::io_service
