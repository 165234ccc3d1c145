/*
 * Routes a packet through fixed stages: the sender policy, the note of when its sender was last
 * heard, then the handler tables. A session handler settles a packet alone; otherwise the
 * participant handler runs, then the document handler, and last the chat window's participant list
 * is refreshed. GetHostId reads the lock table under mTablesMutex, which guards the heard times
 * too.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabHandlers.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include <set>

namespace types = SVCollabPacketTypes;

void SVCollabController::InitializePacketHandlers() { SVCollabHandlers::Install(*this); }

std::uint64_t SVCollabController::GetHostId() const {
    const std::uint64_t me = GetMyUserId();
    std::uint64_t owner = 0;
    {
        std::lock_guard lock(mTablesMutex);
        const auto found = mLocks.find(kDocumentControlLock);
        if (found != mLocks.end())
            owner = found->second.owner;
    }
    // Owning the document lock outranks the bound id. With owner 7 and bound id 9, user 7 gets 7
    // and user 5 gets 9; with nothing bound, user 5 gets 7. The result is 0 when neither is known.
    if (owner != 0 && owner == me)
        return me;
    const std::uint64_t bound = mHostId.load();
    return bound != 0 ? bound : owner;
}

void SVCollabController::NoteHeard(const SVCollabPacket& packet) {
    if (packet.GetSender() == 0)
        return;
    std::lock_guard lock(mTablesMutex);
    mHeard[packet.GetSender()] = mContext.Now();
}

bool SVCollabController::PassesSenderPolicy(const SVCollabPacket& packet) const {
    return SVCollabHandlers::PassesSenderPolicy(*this, packet);
}

bool SVCollabController::DispatchLocal(const SVCollabPacket& packet) {
    // A depth instead of a flag lets local dispatches nest, and the guard lowers it even when a
    // handler throws.
    ++mLocalDispatch;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{mLocalDispatch};
    return DispatchPacket(packet);
}

bool SVCollabController::DispatchPacket(const SVCollabPacket& packet) {
    std::call_once(mPacketHandlersOnce, [this] { InitializePacketHandlers(); });
    // A refused packet returns true like a handled one, but its sender is not noted as heard.
    if (!PassesSenderPolicy(packet))
        return true;
    NoteHeard(packet);
    const std::string& type = packet.GetType();
    const auto session = mSessionPacketHandlers.find(type);
    if (session != mSessionPacketHandlers.end())
        return session->second(packet);
    if (!mJoined.load() && type != types::kWelcome)
        return true;
    const std::uint32_t lockId = kDocumentControlLock;
    const auto participant = mParticipantPacketHandlers.find(type);
    // False from a participant handler skips the document handler and the refresh, and becomes the
    // caller's result.
    if (participant != mParticipantPacketHandlers.end() && !participant->second(packet, lockId))
        return false;
    if (type == types::kCancelJoin)
        return true;
    if (GetLockedObject(lockId)) {
        const auto document = mDocumentPacketHandlers.find(type);
        if (document != mDocumentPacketHandlers.end())
            document->second(packet, lockId);
    }
    static const std::set<std::string> kRefreshing = {types::kUserAdd,       types::kUserUpdate,     types::kUserLost,
                                                      types::kControlChange, types::kControlRequest, types::kDocumentTitle,
                                                      types::kDisconnect};
    if (mChatController && kRefreshing.count(type))
        mChatController->UpdateParticipants();
    return true;
}
