/*
 * Carries packets out of and into the session. HandlePacket is the gate for outgoing ones: by type
 * it sends the packet, replaces it with others, acts on it locally or drops it, while Send passes
 * a packet to the client unconditionally. A session start at the holder of the document lock
 * becomes a file packet followed by a title packet. In the other direction, ReceivePacket
 * dispatches a few types on arrival and queues the rest for the worker.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPacketQueue.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/wamp/SVWAMPTLSTransport.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"

#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"

#include <chrono>
#include <iostream>
#include <limits>
#include <set>

namespace types = SVCollabPacketTypes;

namespace {

// The longest "file" payload the transport carries in one frame, with room for its envelope.
constexpr std::size_t kLongestDocument = sv::wamp::SVWAMPTLSTransport::kLongestFrame - 64 * 1024;
// An unanswered request for the editing role may be made again after this long.
constexpr auto kControlRequestRetry = std::chrono::seconds(30);
constexpr std::uint64_t kEverybody = std::numeric_limits<std::uint64_t>::max();

// Cuts at the last dot only: "Pilot.v2.xml" gives "Pilot.v2". A name without a dot comes back
// whole, because rfind then returns npos.
std::string WithoutExtension(const std::string& name) { return name.substr(0, name.rfind('.')); }

} // namespace

// Without a client the packet is dropped silently. The local shared_ptr keeps the client alive for
// the length of the call.
void SVCollabController::Send(const SVCollabPacket& packet) const {
    if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
        client->Send(packet);
}

// The result is true in every case, also when the packet was dropped or an exception was logged,
// so it says nothing about whether something was sent.
bool SVCollabController::HandlePacket(const SVCollabPacket& packet) {
    try {
        if (mDelegate)
            mDelegate->WillSendPacket(*this, packet);
        const std::string& type = packet.GetType();
        // Both tests must hold before SendDocument, which dereferences the lock and its document
        // unchecked. For anyone else a session start falls through to the last branch and is sent
        // as it is.
        if (type == types::kSessionStart && GetLockedObject(kDocumentControlLock) && IsLockedByMe(kDocumentControlLock)) {
            SendDocument(packet);
        } else if (type == types::kRoomName) {
            const std::string room = packet.GetPayload();
            // The room name is shown locally and not sent. The weak pointer lets the posted call
            // do nothing if the controller is gone by then.
            auto show = [weak = weak_from_this(), room] {
                if (auto self = weak.lock(); self && self->mChatController)
                    self->mChatController->ShowRoomName(room);
            };
            if (mContext.IsMainThread())
                show();
            else
                mContext.PostToMain(show);
        } else if (type == types::kDisconnect) {
            // The payload is a name, then the flag; the name is read only to get to the flag. The
            // packet itself is not sent: EndSession builds its own farewell.
            SVCollabPayloadReader reader(packet.GetPayload());
            reader.String();
            const bool owner = reader.Bool();
            EndSession(owner, false);
        } else if (type == types::kControlRequest) {
            if (IsLockedByMe(kDocumentControlLock))
                return true;
            if (mDelegate)
                mDelegate->WillRequestControl(*this);
            // Sending closes the gate: further requests are dropped until mCanRequestControl is
            // set again or the retry time has passed.
            if (MayRequestControl()) {
                mCanRequestControl.store(false);
                mControlRequestedAt = mContext.Now();
                mControlRequestOutstanding = true;
                Send(packet);
            }
        } else if (type == types::kBroadcast) {
            // The two answers are independent: a host who also holds the document lock sends both.
            if (mContext.hostFlag.load())
                Send(SVCollabPacket(types::kHostBroadcast, packet.GetDestination()));
            if (IsLockedByMe(kDocumentControlLock))
                Send(SVCollabPacket(types::kControlBroadcast, packet.GetDestination()));
        } else if (type == types::kImHere) {
            // The packet is narrowed to the lock's owner. The mutex covers only the lookup and is
            // free again before the send.
            std::uint64_t owner = 0;
            {
                std::lock_guard lock(mTablesMutex);
                const auto found = mLocks.find(kDocumentControlLock);
                if (found == mLocks.end())
                    return true;
                owner = found->second.owner;
            }
            SVCollabPacket copy(packet);
            copy.SetRecipients({owner});
            Send(copy);
        } else {
            if (type == types::kChat && mDelegate)
                mDelegate->WillSendChat(*this);
            // A status payload is a name, then the kind of status. The line announcing a control
            // request has to come before the request itself, since sending the request closes
            // MayRequestControl and the line would then be dropped.
            if (type == types::kStatus) {
                SVCollabPayloadReader reader(packet.GetPayload());
                reader.String();
                // The line that announces a request for the editing role goes only with the
                // request itself.
                if (reader.String() == types::kControlRequest && !IsLockedByMe(kDocumentControlLock) &&
                    !MayRequestControl())
                    return true;
                if (mDelegate)
                    mDelegate->WillSendStatus(*this);
            }
            Send(packet);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    return true;
}

// For a request made at 12:00:00, a second one is refused at 12:00:29 and allowed from 12:00:30
// on, unless mCanRequestControl was set earlier.
bool SVCollabController::MayRequestControl() const {
    // A request the holder never answered (a denial sends nothing) may be made again.
    return mCanRequestControl.load() ||
           (mControlRequestOutstanding && mContext.Now() - mControlRequestedAt >= kControlRequestRetry);
}

// Sends the document to everybody when the request's payload is empty, or else to the one user
// whose id it holds. The early returns leave mDocumentReady untouched, and the delegate then gets
// WillSendDocument without DidSendDocument.
void SVCollabController::SendDocument(const SVCollabPacket& request) {
    const std::shared_ptr<SVDocument> document = FindLock(kDocumentControlLock)->document.lock();
    if (mDelegate)
        mDelegate->WillSendDocument(*this);
    std::uint64_t peer = kEverybody;
    const bool toOne = !request.GetPayload().empty();
    if (toOne && !sv::collab::ParseUserId(request.GetPayload(), peer))
        return;
    const int destination = toOne ? 3 : 2;
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateForDocument(*document);
    if (!xml)
        return;
    std::string text = xml->SaveToString();
    // Tested on the finished text, before the first packet goes out, so an oversized script sends
    // neither file nor title.
    if (text.size() > kLongestDocument) {
        ShowAlert("The script is too large to share in a collaboration session.", std::string(), kAlertOK);
        return;
    }
    SVCollabPacket file(types::kFile, std::move(text), destination);
    if (toOne)
        file.SetRecipients({peer});
    Send(file);

    const SVFileSpec spec = document->GetFileSpec();
    // An empty fileName marks a document never saved. A saved "Pilot.xml" is shown in the chat
    // window and announced to the peers as "Pilot".
    std::string fileName = spec.IsEmpty() ? std::string() : spec.GetName();
    const std::string displayName = spec.IsEmpty() ? document->GetName() : fileName;
    if (mChatController)
        mChatController->SetDocumentTitle(WithoutExtension(displayName));
    if (fileName.empty()) {
        // A document never saved goes by its platform name (renaming it to that name again would
        // only announce the title twice).
        fileName = document->GetName();
        SetControllingUser(GetMyUserName());
        if (mChatController)
            mChatController->UpdateParticipants();
    } else {
        fileName = WithoutExtension(fileName);
    }
    SVCollabPacket title(types::kDocumentTitle, SVCollabPayloadWriter().String(fileName).String(GetMyUserName()).GetPayload(),
                         destination);
    if (toOne)
        title.SetRecipients({peer});
    Send(title);
    if (mDelegate)
        mDelegate->DidSendDocument(*this, peer);
    mDocumentReady = true;
    if (mChatController)
        mChatController->NoteDocumentSent();
    ClearHosting();
}

// These types skip the queue, so they are dispatched even while packet processing is paused.
bool SVCollabController::IsImmediatePacket(const SVCollabPacket& packet) const {
    static const std::set<std::string> kImmediate = {types::kBroadcast, types::kHostBroadcast, types::kControlBroadcast,
                                                     types::kImHere};
    const bool immediate = kImmediate.count(packet.GetType()) != 0;
    return mDelegate ? mDelegate->FilterImmediatePacket(packet, immediate) : immediate;
}

// False means the packet was already dispatched, on the caller's thread. True means it went to the
// queue, and is also returned on overflow, where ReportOverflow stops the queue and has the
// session ended.
bool SVCollabController::ReceivePacket(const SVCollabPacket& packet) {
    if (IsImmediatePacket(packet)) {
        DispatchPacket(packet);
        return false;
    }
    if (mIncomingPackets->Push(packet) == SVCollabPacketQueue::PushResult::Overflow)
        ReportOverflow();
    return true;
}

// Goes through HandlePacket instead of Send, so a held packet meets the lock and request state of
// the moment it is released. Other kinds of outgoing packet are ignored.
void SVCollabController::SendOutgoing(const std::shared_ptr<SVCollabOutgoingPacket>& packet) {
    if (const auto* held = dynamic_cast<const SVCollabHeldPacket*>(packet.get()))
        HandlePacket(held->GetPacket());
}

void SVCollabController::SendOrHold(const SVCollabPacket& packet) {
    // When the hold queue does not take the packet, it is handled at once.
    if (!mSendHoldQueue.Offer(std::make_shared<SVCollabHeldPacket>(packet)))
        HandlePacket(packet);
}
