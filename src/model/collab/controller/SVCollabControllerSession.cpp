#include "model/collab/controller/SVCollabController.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatController.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabPayload.h"
#include "model/collab/controller/SVCollabSessionSettings.h"
#include "model/collab/controller/SVCollabStrings.h"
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

SVCollabFactory* Factory() { return SVCollabFactory::GetExisting(); }

} // namespace

bool SVCollabController::StartSession(bool hosting, SVTextDisplay* display, std::shared_ptr<SVDocument> document,
                                      bool rejoin, std::function<void()> onDone) {
    int idle = kIdle;
    if (!mSessionState.compare_exchange_strong(idle, kStarting))
        throw std::runtime_error("Session already in progress.");
    mDocumentReady = false;
    mDocumentLoading = false;
    mHosting = hosting;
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
            mSessionState = kIdle;
            return false;
        }
        if (!name.empty())
            SetMyUser(name);
    }
    // The worker comes after the question, so a cancelled start leaves none behind.
    StopPacketProcessing();
    StartPacketProcessing();
    const int kind = (rejoin ? 2 : 0) + (hosting ? 0 : 1);
    if (mDelegate)
        mDelegate->WillStartSession(*this, display, document.get(), kind);
    mContext.PostToMain([weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && !self->mProgressDialog)
            if (SVDialogFactory* dialogs = SVDialogFactory::GetExisting())
                self->mProgressDialog = dialogs->StartProgressDialog("Initiating Collaboration", "Connecting to service...", nullptr);
    });
    StartRequest request{hosting, display, std::move(document), rejoin, std::move(onDone)};
    const std::shared_ptr<SVCollabClientBase> client = GetClient();
    client->Connect(mServerAddress, [weak = weak_from_this(), request](SVPubSubStatus& status) {
        if (auto self = weak.lock())
            self->OnConnectionStatus(status, request);
    });
    return mSessionState.load() == kInSession;
}

void SVCollabController::OnConnectionStatus(SVPubSubStatus& status, const StartRequest& request) {
    const std::weak_ptr<SVCollabController> weak = weak_from_this();
    if (status == sv::io_service::Subscribed) {
        mContext.PostToMain([weak, request] {
            auto self = weak.lock();
            if (!self || self->mSessionState.load() != kStarting)
                return;
            if (request.hosting)
                self->EnterAsHost(request.document, request.display);
            else
                self->EnterAsGuest(request.document, request.display, request.rejoin);
            if (request.onDone)
                request.onDone();
        });
    } else if (status >= sv::io_service::ConnectFailed) {
        mContext.PostToMain([weak] {
            auto self = weak.lock();
            if (!self || !self->IsInSession())
                return;
            if (self->mDelegate)
                self->mDelegate->DidStartSession(*self, false);
            self->EndSession(false, true);
            ShowAlert(sv::collab::strings::Text(sv::collab::strings::kConnectionFailed),
                      std::string(), kAlertOK);
        });
    }
}

void SVCollabController::EnterAsHost(const std::shared_ptr<SVDocument>& document, SVTextDisplay* display) {
    const std::uint64_t me = GetMyUserId();
    mJoined = true;
    SVCollabLock lock;
    lock.document = document;
    lock.textPane = display;
    lock.owner = me;
    lock.holder = me;
    SetLock(kDocumentControlLock, lock);
    mSessionState = kInSession;
    std::vector<SVWriter> writers = document ? document->GetWriterManager().GetWriters() : std::vector<SVWriter>();
    if (writers.empty())
        writers.push_back(SVWriter::GetCurrentWriter());
    SVCollabPacket welcome(types::kWelcome,
                           SVCollabPayloadWriter()
                               .String(GetVersionString())
                               .String(GetMyUserName())
                               .Colour(GetHostColor())
                               .Writers(writers)
                               .GetPayload(),
                           3);
    welcome.SetRecipients({me});
    if (document)
        document->GetWriterManager().AddWriter(SVWriter::GetCurrentWriter());
    DispatchPacket(welcome);
    SetHasControl(kDocumentControlLock, me);
    CloseProgress();
    if (mDelegate)
        mDelegate->DidStartSession(*this, true);
    if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
        client->ListenForControlBroadcast();
}

void SVCollabController::EnterAsGuest(const std::shared_ptr<SVDocument>& document, SVTextDisplay* display, bool rejoin) {
    SVCollabLock lock;
    lock.document = document;
    lock.textPane = display;
    SetLock(kDocumentControlLock, lock);
    mJoined = false;
    mHostId = 0;
    mWelcomeHandled = false;
    mWelcomeWaiting = true;
    mSessionState = kInSession;
    Send(SVCollabPacket(rejoin ? types::kRejoinRequest : types::kJoinRequest,
                        SVCollabPayloadWriter().String(GetVersionString()).String(GetMyUserName()).GetPayload(), 1));
    CloseProgress();
    if (SVDialogFactory* dialogs = SVDialogFactory::GetExisting())
        mProgressDialog = dialogs->StartProgressDialog("Waiting for approval to join session from Host.", std::string(),
                                                       [weak = weak_from_this()] {
                                                           if (auto self = weak.lock()) {
                                                               self->mSessionState = kCancellingJoin;
                                                               self->EndSession(false, false);
                                                           }
                                                       });
}

bool SVCollabController::IsAwaitingWelcome() const { return mWelcomeWaiting.load() && !mWelcomeHandled.load(); }

void SVCollabController::CloseProgress() { mProgressDialog.reset(); }

bool SVCollabController::AskSessionSettings(const std::function<void(const SVFileSpec&)>& onHostDocument) {
    ResetSession();
    SVCollabSessionSettings settings;
    settings.userName = GetMyUserName();
    settings.roomId = GetRoomID();
    if (SVCollabFactory* factory = Factory())
        factory->AskSessionType(settings);
    if (settings.action == SVCollabSessionSettings::kHost) {
        SetMyUser(settings.userName);
        onHostDocument(settings.fileSpec);
        mContext.hostFlag = true;
        mHosting = true;
    } else if (settings.action == SVCollabSessionSettings::kJoin) {
        SetMyUser(settings.userName);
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

void SVCollabController::ResetSession() {
    {
        std::lock_guard lock(mTablesMutex);
        mLocks.clear();
    }
    mUsers.clear();
    mChatController = mContext.makeChat ? mContext.makeChat(*this) : nullptr;
}

void SVCollabController::DidWelcome(bool accepted) {
    if (!mWelcomeWaiting.load() || mWelcomeHandled.exchange(true))
        return;
    mWelcomeWaiting = false;
    const std::weak_ptr<SVCollabController> weak = weak_from_this();
    mContext.PostToMain([weak] {
        if (auto self = weak.lock())
            self->CloseProgress();
    });
    const int state = mSessionState.load();
    if (state == kDenied) {
        mJoined = false;
        mContext.PostToMain([weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->EndSession(false, false);
            ShowAlert("The Host denied you entry to this session. Please double-check the Session ID with your session Host.",
                      std::string(), kAlertOK, kCriticalDialogType);
        });
    } else if (state == kVersionRefused) {
        mJoined = false;
        mContext.PostToMain([weak, refused = mIncompatibleVersion] {
            auto self = weak.lock();
            if (!self)
                return;
            self->EndSession(false, false);
            self->ShowIncompatibleVersionAlert(refused, self->GetVersionString());
        });
    } else if (accepted) {
        mJoined = true;
        if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
            client->ListenForHostBroadcast();
        mContext.PostToMain([weak, chat = mChatController] {
            auto self = weak.lock();
            if (self && chat)
                chat->UpdateParticipants();
        });
    } else {
        mJoined = false;
        mContext.PostToMain([weak] {
            auto self = weak.lock();
            if (!self)
                return;
            if (self->mDelegate)
                self->mDelegate->DidStartSession(*self, false);
            ShowAlert("Could not connect. Please double-check the Session ID and try again.", std::string(), kAlertOK);
            self->EndSession(false, false);
        });
    }
}

void SVCollabController::EndSession(bool keepOffer, bool forced) {
    // Everything below changes main-thread state: a caller elsewhere has it done there.
    if (!mContext.IsMainThread()) {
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
    mWelcomeWaiting = false;
    mProgressDialog.reset();
    mWelcomeHandled = false;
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
    if (!failed) {
        const std::string name = GetMyUserName();
        if (state == kCancellingJoin) {
            Send(SVCollabPacket(types::kCancelJoin, SVCollabPayloadWriter().String(name).GetPayload(), 2));
        } else {
            const std::uint64_t me = GetMyUserId();
            std::vector<std::uint32_t> held;
            for (const auto& [id, lock] : mLocks)
                if (lock.owner != me && lock.holder == me)
                    held.push_back(id);
            for (std::uint32_t id : held) {
                (void)id;
                // The document goes to everyone before the role is given back.
                HandlePacket(SVCollabPacket(types::kSessionStart, 2));
                Send(SVCollabPacket(types::kControlRelease, SVCollabPayloadWriter().Bool(false).GetPayload(), 2));
            }
            Send(SVCollabPacket(types::kDisconnect,
                                SVCollabPayloadWriter().String(name).Bool(IsLockOwner(kDocumentControlLock)).GetPayload(), 2));
            Send(SVCollabPacket(types::kStatus, SVCollabPayloadWriter().String(name).String(types::kDisconnect).GetPayload(), 2));
        }
    }
    mSessionState = kIdle;
    Disconnect();
    ClearHosting();
    ResetChatController();
    SetClient(mContext.makeClient(this));
    for (const auto& [id, lock] : mLocks)
        if (const std::shared_ptr<SVDocument> document = lock.document.lock(); document && document->GetDelegate() == this)
            document->SetDelegate(nullptr);
    ResetSession();
    mJoined = false;
    mContext.hostFlag = false;
    mIncompatibleVersion.clear();
    mHostId = 0;
    mContext.PostToMain([] {
        SVNotificationCenter::GetInstance().PostNotification("collab session started");
        SVNotificationCenter::GetInstance().PostNotification("Collaboration Button Default");
    });
    if (mDelegate)
        mDelegate->DidEndSession(*this);
}
