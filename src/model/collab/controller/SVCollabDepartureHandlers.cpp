/*
 * Handles packets about writers who leave, a document that arrives and video calls.
 * InstallDeparture fills the controller's participant table with lambdas, which deal with a
 * cancelled join themselves and pass the rest to the handlers below. These share the controller's
 * user map, its document flags and the lock that stands for the editing role. A writer who goes is
 * taken off the user map first, and a document passes the factory and the delegate before its lock
 * is settled.
 */
#include "model/collab/controller/SVCollabHandlers.h"

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"

namespace types = SVCollabPacketTypes;

// The lambdas keep a bare pointer to the controller whose own table holds them, so the controller
// must stay at one address while the table is in use.
void SVCollabHandlers::InstallDeparture(SVCollabController& c) {
    SVCollabController* self = &c;
    auto& table = c.mParticipantPacketHandlers;
    table[types::kUserLost] = [self](const SVCollabPacket& p, const std::uint32_t&) { return UserLost(*self, p); };
    table[types::kDisconnect] = [self](const SVCollabPacket& p, const std::uint32_t&) { return Disconnect(*self, p); };
    table[types::kCancelJoin] = [self](const SVCollabPacket& p, const std::uint32_t&) {
        const auto user = self->mUsers.find(p.GetSender());
        if (user == self->mUsers.end())
            return true;
        // Copied before the erase, which may free the user that the name belongs to.
        const std::string name = user->second->name;
        self->mUsers.erase(user);
        if (const auto& chat = self->GetChatController(); chat && !name.empty())
            chat->ShowStatus(name, true, types::kCancelJoin, std::string(), std::string());
        return true;
    };
    table[types::kFile] = [self](const SVCollabPacket& p, const std::uint32_t&) { return File(*self, p); };
    for (const std::string* video : {&types::kStartVideo, &types::kJoinVideo, &types::kLeaveVideo, &types::kEndVideo,
                                     &types::kVideoInProgress})
        table[*video] = [self](const SVCollabPacket& p, const std::uint32_t&) { return Video(*self, p); };
}

// The payload names the lost writer, not the packet's sender. A writer who is no longer listed
// gives an empty name and so no status, yet the lock check at the end still runs.
bool SVCollabHandlers::UserLost(SVCollabController& c, const SVCollabPacket& packet) {
    const std::uint64_t lost = SVCollabPayloadReader(packet.GetPayload()).UserId();
    std::string name;
    const auto user = c.mUsers.find(lost);
    if (user != c.mUsers.end()) {
        name = user->second->name;
        c.mUsers.erase(user);
        if (SVCollabControllerDelegate* delegate = c.GetDelegate())
            delegate->DidRemoveUser(lost);
    }
    if (const auto& chat = c.GetChatController(); chat && !name.empty())
        chat->ShowStatus(name, true, types::kUserLost, std::string(), std::string());
    const SVCollabLock* lock = c.FindLock(SVCollabController::kDocumentControlLock);
    // The lock's owner acts when the lost writer held the editing role. The true is the flag on
    // which ControlRelease makes the owner the holder, so the role does not stay with a writer who
    // is gone.
    if (c.IsLockOwner(SVCollabController::kDocumentControlLock) && lock && lock->holder == lost)
        c.Send(SVCollabPacket(types::kControlRelease, SVCollabPayloadWriter().Bool(true).GetPayload(), 1));
    return true;
}

bool SVCollabHandlers::Disconnect(SVCollabController& c, const SVCollabPacket& packet) {
    c.mUsers.erase(packet.GetSender());
    SVCollabPayloadReader reader(packet.GetPayload());
    reader.String();
    if (reader.Bool()) {
        // The host left: the session ends here too.
        c.HandlePacket(packet);
        return false;
    }
    if (c.IsLockOwner(SVCollabController::kDocumentControlLock))
        if (SVCollabControllerDelegate* delegate = c.GetDelegate())
            delegate->DidRemoveUser(packet.GetSender());
    return true;
}

bool SVCollabHandlers::File(SVCollabController& c, const SVCollabPacket& packet) {
    constexpr std::uint32_t lockId = SVCollabController::kDocumentControlLock;
    // The factory checks the root, its "DocumentType" and its version before anything changes.
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(packet.GetPayload());
    c.mDocumentReady = true;
    c.mDocumentLoading = true;
    const SVCollabLock* before = c.FindLock(lockId);
    // Copied out before the document is opened, since that may change the lock entry; 0 means
    // there was no lock.
    const std::uint64_t owner = before ? before->owner : 0;
    const std::uint64_t holder = before ? before->holder : 0;
    SVCollabControllerDelegate* delegate = c.GetDelegate();
    // The delegate gets a bare pointer to a document that is freed when this method returns, so it
    // must not keep it.
    c.mDocumentReady = delegate && delegate->OpenReceivedDocument(c, lockId, xml.get());
    if (c.mDocumentReady) {
        c.mDocumentLoading = false;
        // A success clears the count, so it takes two failures in a row to end the session.
        c.mFileFailures = 0;
        if (c.FindLock(lockId)) {
            const std::uint64_t host = c.mHostId.load();
            std::lock_guard lock(c.mTablesMutex);
            // An earlier owner wins, then the host, then the sender. For a first document from
            // writer 9 with host 7, both saved ids are 0: the owner becomes 7 and, if opening set
            // no holder, the holder becomes 9.
            SVCollabLock& entry = c.mLocks[lockId];
            entry.owner = owner != 0 ? owner : (host != 0 ? host : packet.GetSender());
            // The document is new, the editing role is where it was; the first document comes
            // from the writer that holds it.
            if (entry.holder == 0)
                entry.holder = holder != 0 ? holder : packet.GetSender();
        }
        if (SVDocument* document = c.GetLockedObject(lockId))
            document->Redraw();
        c.SetCanRequestControl(true);
        return true;
    }
    // Once more from the holder, then the session is given up.
    if (++c.mFileFailures == 1) {
        ShowAlert("The shared script could not be opened. It is being asked for once more.", std::string(), kAlertOK);
        if (c.IsInSession())
            c.Send(SVCollabPacket(types::kSessionStart, std::to_string(c.GetMyUserId()), 2));
    } else {
        ShowAlert("The shared script could not be opened, so this writer leaves the session.", std::string(), kAlertOK);
        c.mFileFailures = 0;
        c.EndSession(false, false);
    }
    return false;
}

bool SVCollabHandlers::Video(SVCollabController& c, const SVCollabPacket& packet) {
    const std::string& type = packet.GetType();
    SVCollabPayloadReader reader(packet.GetPayload());
    // Read even when the user map has the name, because fields come in order and the meeting would
    // otherwise be read from the wrong place.
    std::string name = reader.Name();
    if (const auto user = c.mUsers.find(packet.GetSender()); user != c.mUsers.end())
        name = user->second->name;
    SVCollabPayloadWriter status;
    status.String(name).String(type);
    if (type == types::kStartVideo || type == types::kVideoInProgress) {
        const std::string meeting = reader.Name();
        status.String(meeting).String(reader.Name());
    }
    c.DispatchLocal(SVCollabPacket(types::kStatus, status.GetPayload(), 0));
    return true;
}
