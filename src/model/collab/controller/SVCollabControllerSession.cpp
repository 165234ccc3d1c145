/*
 * Prepares, starts and ends a session around the atomic mSessionState. AskSessionSettings or
 * PrepareJoin resets the tables and fills in user, room and role; StartSession then claims the
 * idle state, starts the worker and connects, leaving the rest to the status callback. EndSession
 * moves itself to the main thread, says goodbye to the peers if the connection still stands, and
 * puts the controller back to idle with a new client.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabSessionSettings.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/controller/SVCollabTimer.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/resources/SVStringResource.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressDialog.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <stdexcept>

namespace types = SVCollabPacketTypes;
using sv::io_service::SVPubSubStatus;

namespace {

// May be null; the callers test it, and where a confirmation is needed they treat null as a
// refusal.
SVCollabFactory* Factory() { return SVCollabFactory::GetExisting(); }

} // namespace

bool SVCollabController::StartSession(bool hosting, SVTextDisplay* display, std::shared_ptr<SVDocument> document,
                                      bool rejoin, std::function<void()> onDone) {
    int idle = kIdle;
    // The exchange lets one caller through; a start during any state other than idle throws.
    if (!mSessionState.compare_exchange_strong(idle, kStarting))
        throw std::runtime_error("Session already in progress.");
    mDocumentReady = false;
    mDocumentLoading = false;
    mHosting = hosting;
    // The question is asked only while no user name is set. A joiner whose room is already known
    // is not asked either and goes on with the name still empty.
    if (GetMyUserName().empty()) {
        std::string name;
        bool confirmed = false;
        if (SVCollabFactory* factory = Factory()) {
            if (hosting)
                confirmed = factory->AskStartHost(mServerAddress, name);
            else if (GetRoomID().empty()) {
                std::string room;
                confirmed = factory->AskStartClient(mServerAddress, name, room);
                if (confirmed)
                    SetRoomID(room);
            } else
                confirmed = true;
        }
        if (!confirmed) {
            // Without the return to idle, every later start would throw.
            mSessionState = kIdle;
            return false;
        }
        if (!name.empty())
            SetMyUser(name);
    }
    // The worker comes after the question, so a cancelled start leaves none behind.
    StopPacketProcessing();
    // StartPacketProcessing returns at once while the running flag is set. The stop before it
    // clears that flag, which ensures an empty queue and a new worker.
    StartPacketProcessing();
    // For example, joining again gives 2 + 1 = 3 and a first hosting gives 0 + 0 = 0.
    const int kind = (rejoin ? 2 : 0) + (hosting ? 0 : 1);
    if (mDelegate)
        mDelegate->WillStartSession(*this, display, document.get(), kind);
    mContext.PostToMain([weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && !self->mProgressDialog)
            if (SVDialogFactory* dialogs = SVDialogFactory::GetExisting())
                self->mProgressDialog = dialogs->StartProgressDialog("Initiating Collaboration", "Connecting to service...", nullptr);
    });
    // The document is moved away here, so the delegate call that uses it has to stay above. The
    // request is copied into the callback and keeps the document alive until the connection
    // answers.
    StartRequest request{hosting, display, std::move(document), rejoin, std::move(onDone)};
    const std::shared_ptr<SVCollabClientBase> client = GetClient();
    client->Connect(mServerAddress, [weak = weak_from_this(), request](SVPubSubStatus& status) {
        if (auto self = weak.lock())
            self->HandleStartSessionStatus(status, request);
    });
    // True only if the connection was completed within Connect. False can mean that it is still
    // under way, not just that the start was cancelled.
    return mSessionState.load() == kInSession;
}

// Returns false when neither hosting nor joining was chosen; the server address then stays as it
// was, but locks, users and chat controller have already been reset.
bool SVCollabController::AskSessionSettings(const std::function<void(const SVFileSpec&)>& onHostDocument) {
    ResetSession();
    SVCollabSessionSettings settings;
    settings.userName = GetMyUserName();
    settings.roomId = GetRoomID();
    if (SVCollabFactory* factory = Factory())
        factory->AskSessionType(settings);
    if (settings.action == SVCollabSessionSettings::kHost) {
        SetMyUser(settings.userName);
        // The callback runs before hostFlag and mHosting are set, so it still sees their earlier
        // values.
        onHostDocument(settings.fileSpec);
        mContext.hostFlag = true;
        mHosting = true;
    } else if (settings.action == SVCollabSessionSettings::kJoin) {
        SetMyUser(settings.userName);
        // An empty room leaves the room id set earlier in place.
        if (!settings.roomId.empty())
            SetRoomID(settings.roomId);
        mContext.hostFlag = false;
        mHosting = false;
    } else {
        mContext.hostFlag = false;
        ResetChatController();
        return false;
    }
    mServerAddress = std::move(settings.address);
    if (mChatController)
        mChatController->SetUpDialog(!mHosting, settings.roomId);
    return true;
}

bool SVCollabController::PrepareJoin(const std::string& roomId, const std::string& userName) {
    ResetSession();
    SetRoomID(roomId);
    SetMyUser(userName);
    std::string room = roomId;
    // Asks only a joiner who lacks a room or a name. On a refusal the values passed in stay
    // stored, and the tables stay reset.
    if (!mContext.hostFlag.load() && (roomId.empty() || userName.empty())) {
        std::string name = userName;
        SVCollabFactory* factory = Factory();
        if (!factory || !factory->AskStartClient(mServerAddress, name, room))
            return false;
        SetRoomID(room);
        SetMyUser(name);
    }
    // The greeting names the session the writer confirmed.
    if (mChatController)
        mChatController->SetUpDialog(!mHosting, room);
    return true;
}

// Empties the lock and user tables and replaces the chat controller, with null when the context
// has no makeChat. Whatever still needs mLocks must run before it.
void SVCollabController::ResetSession() {
    {
        std::lock_guard lock(mTablesMutex);
        mLocks.clear();
    }
    mUsers.clear();
    mChatController = mContext.makeChat ? mContext.makeChat(*this) : nullptr;
}

void SVCollabController::EndSession(bool keepOffer, bool forced) {
    // Everything below changes main-thread state: a caller elsewhere has it done there.
    if (!mContext.IsMainThread()) {
        // The loss is recorded right away, so other threads see it before the main thread gets to
        // the posted call.
        if (forced)
            mSessionState = kLost;
        mContext.PostToMain([weak = weak_from_this(), keepOffer, forced] {
            if (auto self = weak.lock())
                self->EndSession(keepOffer, forced);
        });
        return;
    }
    EndSessionOnMain(keepOffer, forced);
}

void SVCollabController::EndSessionOnMain(bool keepOffer, bool forced) {
    if (forced)
        mSessionState = kLost;
    {
        std::lock_guard lock(mJoinTimerMutex);
        if (mJoinTimer)
            mJoinTimer->Cancel();
        mJoinTimer.reset();
    }
    mProgressDialog.reset();
    mWelcomeHandled = false;
    // Claims the ending for one caller. A failed exchange reloads state, so the test for an ended
    // session is repeated; on success state still holds what the session was before, which decides
    // the farewell below.
    int state = mSessionState.load();
    do {
        if (state == kEnding || state == kIdle) {
            ResetSession();
            return;
        }
    } while (!mSessionState.compare_exchange_weak(state, kEnding));
    const bool failed = state < 0;
    if (mDelegate)
        mDelegate->WillEndSession(*this, keepOffer, failed);
    // A failed session sends nothing. A cancelled join sends only its cancel packet, without the
    // disconnect and status that follow in the other case.
    if (!failed) {
        const std::string name = GetMyUserName();
        if (state == kCancellingJoin) {
            Send(SVCollabPacket(types::kCancelJoin, SVCollabPayloadWriter().String(name).GetPayload(), 2));
        } else {
            const std::uint64_t me = GetMyUserId();
            std::vector<std::uint32_t> held;
            // Picks locks on loan: with owner 5 and holder 9, user 9 lists the lock, while a lock
            // that user 9 owns is left out. Collecting the ids first means mLocks is not being
            // iterated while HandlePacket runs.
            for (const auto& [id, lock] : mLocks)
                if (lock.owner != me && lock.holder == me)
                    held.push_back(id);
            for (std::uint32_t id : held) {
                (void)id;
                // The document goes to everyone before the role is given back.
                HandlePacket(SVCollabPacket(types::kSessionStart, 2));
                Send(SVCollabPacket(types::kControlRelease, SVCollabPayloadWriter().Bool(false).GetPayload(), 2));
            }
            // IsLockOwner needs the lock table, so this goes out before ResetSession clears it.
            Send(SVCollabPacket(types::kDisconnect,
                                SVCollabPayloadWriter().String(name).Bool(IsLockOwner(kDocumentControlLock)).GetPayload(), 2));
            Send(SVCollabPacket(types::kStatus, SVCollabPayloadWriter().String(name).String(types::kDisconnect).GetPayload(), 2));
        }
    }
    // Set before Disconnect, so an EndSession call made during it finds the idle state and does
    // not repeat the teardown.
    mSessionState = kIdle;
    Disconnect();
    ClearHosting();
    ResetChatController();
    SetClient(mContext.makeClient(this));
    // Documents are found through the locks, so this precedes ResetSession. One that has since
    // been given another delegate is left alone.
    for (const auto& [id, lock] : mLocks)
        if (const std::shared_ptr<SVDocument> document = lock.document.lock(); document && document->GetDelegate() == this)
            document->SetDelegate(nullptr);
    ResetSession();
    mJoined = false;
    mContext.hostFlag = false;
    mIncompatibleVersion.clear();
    // With 0 here, GetHostId falls back to the owner of the document lock.
    mHostId = 0;
    // The lambda captures nothing, so it can run even after the controller is gone.
    mContext.PostToMain([] {
        SVNotificationCenter::GetInstance().PostNotification("collab session started");
        SVNotificationCenter::GetInstance().PostNotification("Collaboration Button Default");
    });
    // Last, so the delegate finds an idle controller with cleared tables. The early return above
    // does not reach this call.
    if (mDelegate)
        mDelegate->DidEndSession(*this);
}
