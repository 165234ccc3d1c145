#include "model/collab/client/SVCollabClient.h"

#include "model/collab/client/SVNetworkIPAddress.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketHandler.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/services/loop/SVMainThread.h"

#include <iostream>
#include <stdexcept>

using sv::io_service::SVPubSubStatus;

SVCollabClient::SVCollabClient(SVCollabPacketHandler* handler, const SVCollabTimings& timings)
    : SVCollabClientBase(handler),
      mTimings(timings),
      mLastHostBroadcast(SVMonotonicClock::GetNow()),
      mLastControlBroadcast(SVMonotonicClock::GetNow()) {}

SVCollabClient::~SVCollabClient() {
    Disconnect();
    RetireThreads(true);
}

std::shared_ptr<sv::io_service::SVPubSub> SVCollabClient::GetSession() const {
    std::lock_guard lock(mMutex);
    return mSession;
}

bool SVCollabClient::Connect(const SVNetworkIPAddress& address, StatusCallback callback) {
    Disconnect();
    RetireThreads(false);
    const std::string* authority = address.GetCertificateAuthority();
    auto session = std::make_shared<Session>(authority ? *authority : std::string(), address.GetHost(),
                                             static_cast<std::uint32_t>(address.GetPort()), mTimings);
    session->set_room_id(GetRoomID());
    {
        std::lock_guard lock(mCallbackMutex);
        mStatusCallback = std::move(callback);
    }
    mLossReported = false;
    {
        std::lock_guard lock(mRoomMutex);
        mAnnouncedRoomId.clear();
    }
    std::weak_ptr<SVCollabClientBase> weak = weak_from_this();
    std::lock_guard lock(mMutex);
    mSession = session;
    mConnectionThread = std::thread([weak, session] {
        auto self = std::static_pointer_cast<SVCollabClient>(weak.lock());
        if (self)
            self->RunConnection(session);
    });
    return true;
}

void SVCollabClient::RunConnection(const std::shared_ptr<Session>& session) {
    std::weak_ptr<SVCollabClientBase> weak = weak_from_this();
    auto client = [weak] { return std::static_pointer_cast<SVCollabClient>(weak.lock()); };
    SVPubSubStatus status = sv::io_service::ConnectFailed;
    // The handlers live in the session, which calls them only while it runs.
    Session* const running = session.get();
    try {
        session->run(
            mRealm,
            [client, running] {
                if (auto self = client()) {
                    // The room is known before anyone hears of the subscription, so a listener told
                    // "subscribed" can name the room at once.
                    self->SetRoomID(running->room_id());
                    SVPubSubStatus subscribed = sv::io_service::Subscribed;
                    self->Report(subscribed);
                }
            },
            [client](const Session::Details& details, const std::vector<msgpack::object>& arguments,
                     const std::map<std::string, msgpack::object>&) {
                auto self = client();
                return self && self->OnEvent(details, arguments);
            },
            [client] {
                auto self = client();
                if (!self)
                    return true;
                // The answer is read back: 6 or more gives the connection up, 5 or less keeps it
                // (the host's own broadcasts still arrive, so only the holder of control is lost).
                self->mLossReported = true;
                SVPubSubStatus lost = sv::io_service::ServerLost;
                self->Report(lost);
                return lost >= sv::io_service::ConnectFailed;
            },
            [client](std::promise<bool>& keep) {
                auto self = client();
                SVPubSubStatus idle = sv::io_service::IdleCheck;
                if (self)
                    self->Report(idle);
                // Only an answer of exactly 4 keeps the session. The controller answers in a copy
                // of its own, so from there this is always false, and the idle timer is armed again
                // by the "connAck" that "Keep Working" sends: keep both sides as they are.
                keep.set_value(idle == sv::io_service::KeepSession);
            });
        if (session->session_id() != 0)
            status = session->status();
        // A failed join, subscription or send ends the attempt as a failed connection.
        if (status == sv::io_service::JoinFailed || status == sv::io_service::SubscribeFailed ||
            status == sv::io_service::SendFailed)
            status = sv::io_service::ConnectFailed;
        // A loss reported while the loop ran is not reported again; one that ended the loop is.
        const bool reported = status == sv::io_service::ServerLost && mLossReported.load();
        if (!reported && status != sv::io_service::IdleCheck)
            Report(status);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        status = sv::io_service::ConnectFailed;
        try {
            Report(status);
        } catch (...) {
        }
    }
}

void SVCollabClient::Report(SVPubSubStatus& status) {
    StatusCallback callback;
    {
        std::lock_guard lock(mCallbackMutex);
        callback = mStatusCallback;
    }
    if (callback)
        callback(status);
}

bool SVCollabClient::OnEvent(const Session::Details& details, const std::vector<msgpack::object>& arguments) {
    if (arguments.empty())
        return false;
    const msgpack::object& first = arguments.front();
    std::optional<SVCollabPacket> packet;
    if (first.type == msgpack::type::BIN)
        packet = GetPacketFromBytes(first.via.bin.ptr, first.via.bin.size);
    else if (first.type == msgpack::type::STR)
        packet = GetPacketFromBytes(first.via.str.ptr, first.via.str.size);
    if (!packet) {
        std::cerr << "[SVDEBUG]: malformed collaboration packet dropped" << std::endl;
        return false;
    }
    auto publisher = details.find("publisher");
    if (publisher != details.end())
        if (const auto* id = std::any_cast<std::uint64_t>(&publisher->second))
            packet->SetSender(*id);
    // The broadcast topic is shared by every room of the server: only its messages count there.
    auto topic = details.find("topic");
    if (topic != details.end()) {
        const auto* name = std::any_cast<std::string>(&topic->second);
        if (name && *name == sv::io_service::SVCollabNames::kBroadcastTopic &&
            packet->GetType() != SVCollabPacketTypes::kBroadcastMessage)
            return false;
    }
    if (!IsConnected())
        return false;
    if (auto session = GetSession())
        SetRoomID(session->room_id());
    SVCollabPacketHandler* handler = GetPacketHandler();
    return handler && handler->ReceivePacket(*packet);
}

void SVCollabClient::Send(const SVCollabPacket& packet) {
    if (!IsConnected())
        return;
    auto session = GetSession();
    if (!session)
        return;
    std::vector<std::vector<char>> arguments{GetPacketAsBytes(packet)};
    switch (packet.GetDestination()) {
    case 1: session->publish(0, arguments); break;
    case 2: session->publish(1, arguments); break;
    case 3: session->send_to_recipients(2, packet.GetRecipients(), arguments); break;
    case 4: session->publish(4, arguments); break;
    case 5: session->publish(5, arguments); break;
    case 6: session->send_to_recipients(6, packet.GetRecipients(), arguments); break;
    default: throw std::runtime_error("Unhandled destination.");
    }
}

bool SVCollabClient::IsConnected() const {
    auto session = GetSession();
    return session && session->session_id() != 0 && session->is_running();
}

void SVCollabClient::Disconnect() {
    std::shared_ptr<Session> session;
    std::thread thread;
    {
        std::lock_guard lock(mMutex);
        if (!mConnectionThread.joinable())
            return;
        session = mSession;
        thread = std::move(mConnectionThread);
    }
    {
        // A session being given up reports nothing more, not even the end of its loop.
        std::lock_guard lock(mCallbackMutex);
        mStatusCallback = nullptr;
    }
    if (IsConnected()) {
        try {
            session->leave().wait_for(mTimings.leaveWait);
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
    }
    // Whether the router answered the leave in time or not, the session stops here.
    session->stop();
    if (thread.get_id() == std::this_thread::get_id() || session->is_session_thread()) {
        std::lock_guard lock(mMutex);
        mRetired.push_back(std::move(thread));
        return;
    }
    thread.join();
}

void SVCollabClient::RetireThreads(bool all) {
    std::vector<std::thread> retired;
    {
        std::lock_guard lock(mMutex);
        retired.swap(mRetired);
    }
    for (std::thread& thread : retired) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else if (all || thread.joinable())
            thread.join();
    }
}

std::uint64_t SVCollabClient::GetSessionId() const {
    auto session = GetSession();
    return session ? session->session_id() : 0;
}

std::string SVCollabClient::GetRoomID() const {
    std::lock_guard lock(mRoomMutex);
    return mRoomId;
}

void SVCollabClient::SetRoomID(const std::string& roomId) {
    const bool announce = GetPacketHandler() && IsConnected();
    {
        std::lock_guard lock(mRoomMutex);
        mRoomId = roomId;
        // The chat hears of the room once per connection, not with every event.
        if (!announce || roomId == mAnnouncedRoomId)
            return;
        mAnnouncedRoomId = roomId;
    }
    SVCollabPacket packet;
    packet.SetType(SVCollabPacketTypes::kRoomName);
    packet.SetPayload(roomId);
    std::weak_ptr<SVCollabClientBase> weak = weak_from_this();
    auto hand = [weak, packet] {
        if (auto self = weak.lock())
            if (SVCollabPacketHandler* handler = self->GetPacketHandler())
                handler->HandlePacket(packet);
    };
    // The chat is user interface: it hears of the room on the main thread where there is one.
    if (SVMainThreadQueue::GetExisting())
        RunOnMainThreadAsync(hand);
    else
        hand();
}

std::unique_ptr<boost::asio::steady_timer> SVCollabClient::CreateTimer() const {
    auto session = GetSession();
    return session ? session->make_timer() : nullptr;
}
