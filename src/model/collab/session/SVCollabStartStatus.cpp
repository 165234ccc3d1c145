/*
 * Takes each status from the transport, decides whether a lost connection really ends the session,
 * and enters the session as host or guest. HandleStartSessionStatus posts the entry to the main
 * thread and then starts a worker on HandOffStatus, which runs ConnectionHandler and waits for the
 * reconnect answer. An answer with a room leads back through RejoinSession to StartSession. A
 * guest's entry also starts a worker that waits for the host's welcome.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabReconnect.h"
#include "model/collab/controller/SVCollabTimer.h"
#include "model/collab/controller/SVCollabWorkers.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"

#include <algorithm>
#include <stdexcept>

namespace types = SVCollabPacketTypes;
using sv::io_service::SVPubSubStatus;

// The transport's thread only records the status and hands it on: everything that touches the
// tables, the document or a window runs on the main thread, and the status's handling on a worker.
void SVCollabController::HandleStartSessionStatus(SVPubSubStatus& status, const StartRequest& request) {
    const std::weak_ptr<SVCollabController> weak = weak_from_this();
    mContext.PostToMain([weak] {
        if (auto self = weak.lock())
            self->CloseProgress();
    });
    // A host whose document is gone or closing has nothing to share, so even a successful
    // subscription is turned into a failed connection. The caller sees the change, as status is a
    // reference.
    if (request.hosting && (!request.document || request.document->IsClosing()) && status != sv::io_service::Left &&
        status != sv::io_service::ConnectFailed)
        status = sv::io_service::ConnectFailed;
    if (status == sv::io_service::Subscribed) {
        mContext.PostToMain([weak, request] {
            auto self = weak.lock();
            // The attempt may have been cancelled or ended while this step was queued; only one
            // that is still starting may enter.
            if (!self || self->mSessionState.load() != kStarting)
                return;
            if (request.hosting)
                self->EnterAsHost(request);
            else
                self->EnterAsGuest(request);
            self->mSessionState = kInSession;
        });
    } else if (status == sv::io_service::ServerLost && !DecideConnectionLost(status)) {
        // The session goes on, so neither the completion nor a worker is started.
        return;
    }
    // The completion runs on the main thread, after what this status posted there.
    if (request.onDone)
        mContext.PostToMain(request.onDone);
    // The status is copied because the caller's reference may be gone by the time the worker runs.
    mWorkers->Start([weak, value = status, request] {
        if (auto self = weak.lock())
            self->HandOffStatus(value, request);
    });
}

// Returns true when the status is to be handled as an end of the connection, false when the
// session goes on. Silence on both broadcasts counts as lost for everybody. With only the host's
// broadcast silent, the host itself is lost, while a guest gets HostLost. With only the control
// broadcast silent, the session goes on for both.
bool SVCollabController::DecideConnectionLost(SVPubSubStatus& status) {
    const std::shared_ptr<SVCollabClientBase> client = GetClient();
    // A connection that ended (the router closed it) is lost whatever the broadcasts heard on it
    // last say: nothing more arrives on it, so the writer is asked to reconnect.
    if (!client || !client->IsConnected())
        return true;
    const bool hostSilent = client->HostBroadcastExpired();
    const bool controlSilent = client->ControlBroadcastExpired();
    const bool hosting = mContext.hostFlag.load();
    if (hostSilent && controlSilent)
        return true;
    if (hosting && hostSilent)
        return true;
    if (hosting) {
        // The session goes on; the others learn that the holder of the editing role is gone, when
        // its broadcasts stopped and it is somebody else.
        std::uint64_t holder = 0;
        bool hasDocument = false;
        {
            // The lock covers only the copying of the two values; the packet is sent after it is
            // released.
            std::lock_guard lock(mTablesMutex);
            if (const auto found = mLocks.find(kDocumentControlLock); found != mLocks.end()) {
                holder = found->second.holder;
                hasDocument = !found->second.document.expired();
            }
        }
        if (hasDocument && controlSilent && holder != 0 && holder != GetMyUserId())
            Send(SVCollabPacket(types::kUserLost, SVCollabPayloadWriter().UserId(holder).GetPayload(), 1));
        status = sv::io_service::KeepAfterLivenessFailure;
        return false;
    }
    if (hostSilent) {
        status = sv::io_service::HostLost;
        return true;
    }
    return false;
}

// Runs on a worker, since it blocks until the writer has answered the reconnect question.
void SVCollabController::HandOffStatus(SVPubSubStatus status, const StartRequest& request) {
    const auto reconnect = std::make_shared<SVCollabReconnect>();
    ConnectionHandler(status, reconnect);
    mWorkers->WaitUntil([&] { return reconnect->IsAnswered(); });
    const auto [roomId, userName] = reconnect->Get();
    // An empty room means that there is nothing to rejoin: the writer said No, or the status asked
    // no question.
    if (roomId.empty())
        return;
    mContext.PostToMain([weak = weak_from_this(), request, room = roomId, user = userName] {
        if (auto self = weak.lock())
            self->RejoinSession(request, room, user);
    });
}

// Starts again with the role, pane, document and completion of the first request; only the room
// and the user name come from the reconnect answer.
void SVCollabController::RejoinSession(const StartRequest& request, const std::string& roomId,
                                       const std::string& userName) {
    if (mDelegate)
        mDelegate->WillRejoinSession(*this);
    mContext.hostFlag = request.hosting;
    PrepareJoin(roomId, userName);
    try {
        StartSession(request.hosting, request.display, request.document, true, request.onDone);
    } catch (const std::runtime_error&) {
        // Another session started meanwhile: this one is not taken up again.
    }
}

void SVCollabController::EnterAsHost(const StartRequest& request) {
    const std::uint64_t me = GetMyUserId();
    // The host waits for no welcome and counts as joined at once, so from here on a lost server
    // leads to the reconnect question.
    mJoined = true;
    SVCollabLock lock;
    lock.document = request.document;
    lock.textPane = request.display;
    lock.owner = me;
    lock.holder = me;
    // Must come before GetLockedObject, which finds the document through this lock.
    SetLock(kDocumentControlLock, lock);
    SVDocument* document = GetLockedObject(kDocumentControlLock);
    std::vector<SVWriter> writers = document ? document->GetWriterManager().GetWriters() : std::vector<SVWriter>();
    // The host's own writer is always in the list, so that every copy numbers it alike.
    const SVWriter current = mContext.GetLocalWriter();
    // Writers are compared by ID: with A and B in the list, a host writing as C makes it A, B, C,
    // while one writing as B leaves it unchanged. The list is a copy, so the document's manager
    // gets the writer separately below.
    if (std::none_of(writers.begin(), writers.end(), [&current](const SVWriter& w) { return w.GetID() == current.GetID(); }))
        writers.push_back(current);
    SVCollabPacket welcome(types::kWelcome,
                           SVCollabPayloadWriter()
                               .String(GetVersionString())
                               .String(GetMyUserName())
                               .Colour(GetHostColor())
                               .Writers(writers)
                               .GetPayload(),
                           3);
    // The host welcomes itself with a packet of the same type, addressed to its own user id alone.
    welcome.SetRecipients({me});
    if (document)
        document->GetWriterManager().AddWriter(current);
    DispatchPacket(welcome);
    SetHasControl(kDocumentControlLock, me);
    if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
        client->ListenForControlBroadcast();
    ShowHostChat(mChatController);
}

void SVCollabController::ShowHostChat(const std::weak_ptr<SVCollabChatControllerBase>& weakChat) {
    const std::shared_ptr<SVCollabChatControllerBase> chat = weakChat.lock();
    if (!chat)
        return;
    SVDocument* document = GetLockedObject(kDocumentControlLock);
    // A document that went away in the meantime ends the session instead of opening the chat.
    if (!document || document->IsClosing()) {
        EndSession(true, true);
        return;
    }
    const SVFileSpec spec = document->GetFileSpec();
    // A document without a file yet is titled by its own name.
    chat->SetDocumentTitle(spec.IsEmpty() ? document->GetName() : spec.GetName());
    chat->ShowDialog();
}

void SVCollabController::EnterAsGuest(const StartRequest& request) {
    // Owner and holder are left unset here, as the guest does not know yet who has them.
    SVCollabLock lock;
    lock.document = request.document;
    lock.textPane = request.display;
    SetLock(kDocumentControlLock, lock);
    mHostId = 0;
    Send(SVCollabPacket(request.rejoin ? types::kRejoinRequest : types::kJoinRequest,
                        SVCollabPayloadWriter().String(GetVersionString()).String(GetMyUserName()).GetPayload(), 1));
    mJoined = false;
    mWelcomeHandled = false;
    auto timer = std::make_shared<SVCollabTimer>();
    {
        std::lock_guard guard(mJoinTimerMutex);
        // Cancelling wakes the worker of an earlier attempt. The new timer is stored before the
        // mutex is released, so that worker finds a different timer in GetJoinTimer and leaves
        // this attempt alone.
        if (mJoinTimer)
            mJoinTimer->Cancel();
        mJoinTimer = timer;
    }
    mWorkers->Start([weak = weak_from_this(), timer] {
        if (auto self = weak.lock())
            self->AwaitWelcome(timer);
    });
}
