/*
 * Settles a guest's request to join: accepted, denied, refused for its version, or unanswered.
 * AwaitWelcome waits on a worker for the join timer, and DidWelcome acts on the outcome once per
 * attempt, guarded by mWelcomeHandled. Dialogs are opened and closed in steps posted to the main
 * thread.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/client/SVCollabClientBase.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabTimer.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/dialogs/SVProgressDialog.h"

using sv::io_service::SVPubSubStatus;

std::shared_ptr<SVCollabTimer> SVCollabController::GetJoinTimer() const {
    std::lock_guard lock(mJoinTimerMutex);
    return mJoinTimer;
}

// The timer alone does not tell, as DidWelcome cancels it but leaves it in place.
bool SVCollabController::IsAwaitingWelcome() const { return GetJoinTimer() && !mWelcomeHandled.load(); }

void SVCollabController::CloseProgress() { mProgressDialog.reset(); }

void SVCollabController::DidWelcome(bool accepted) {
    const std::shared_ptr<SVCollabTimer> timer = GetJoinTimer();
    // The exchange lets one caller through; a later one, such as the waiter woken by the cancel
    // below, returns here.
    if (!timer || mWelcomeHandled.exchange(true))
        return;
    timer->Cancel();
    const std::weak_ptr<SVCollabController> weak = weak_from_this();
    mContext.PostToMain([weak] {
        if (auto self = weak.lock())
            self->CloseProgress();
    });
    const int state = mSessionState.load();
    // The refusals are tested before accepted, so they win even when it is true.
    if (state == kDenied) {
        mContext.PostToMain([weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->EndSession(false, false);
            ShowAlert("The Host denied you entry to this session. Please double-check the Session ID with your session Host.",
                      std::string(), kAlertOK, kCriticalDialogType);
        });
        mJoined = false;
    } else if (state == kVersionRefused) {
        // The version is copied now, so that EndSession cannot change what the alert shows.
        mContext.PostToMain([weak, refused = mIncompatibleVersion] {
            auto self = weak.lock();
            if (!self)
                return;
            self->EndSession(false, false);
            self->ShowIncompatibleVersionAlert(refused, self->GetVersionString());
        });
        mJoined = false;
    } else if (accepted) {
        mJoined = true;
        if (const std::shared_ptr<SVCollabClientBase> client = GetClient())
            client->ListenForHostBroadcast();
        mContext.PostToMain([chat = std::weak_ptr<SVCollabChatControllerBase>(mChatController)] {
            if (const auto shown = chat.lock()) {
                shown->UpdateParticipants();
                shown->ShowDialog();
            }
        });
    } else {
        mJoined = false;
        SVPubSubStatus status = sv::io_service::CouldNotJoin;
        // No reconnect is passed, as nobody waits for one: the writer just reads the join failure.
        ConnectionHandler(status, nullptr);
    }
}

void SVCollabController::AwaitWelcome(const std::shared_ptr<SVCollabTimer>& timer) {
    const std::weak_ptr<SVCollabController> weak = weak_from_this();
    mContext.PostToMain([weak] {
        if (auto self = weak.lock())
            self->ShowWaitingForApproval();
    });
    // True when the timer was cancelled, false when welcomeWait ran out, which DidWelcome reports
    // as a failed join.
    const bool cancelled = timer->Wait(mContext.timings.welcomeWait);
    // A wait of an attempt that ended, or of a controller that stops, decides nothing.
    if (mWorkers->IsStopping() || GetJoinTimer() != timer)
        return;
    DidWelcome(cancelled);
}

void SVCollabController::ShowWaitingForApproval() {
    // The welcome may have been handled while this step was queued; a dialog opened now would have
    // nothing left to close it.
    if (!IsAwaitingWelcome())
        return;
    // Without a dialog factory the wait goes on with no dialog.
    if (SVDialogFactory* dialogs = SVDialogFactory::GetExisting())
        mProgressDialog = dialogs->StartProgressDialog("Waiting for approval to join session from Host.", std::string(),
                                                       [weak = weak_from_this()] {
                                                           if (auto self = weak.lock())
                                                               self->CancelJoinRequest();
                                                       });
}

void SVCollabController::CancelJoinRequest() {
    mSessionState = kCancellingJoin;
    EndSession(false, false);
}

void SVCollabController::StopWorkers() {
    // Ends a pending wait for the welcome, so its worker does not sit out the full time.
    if (const std::shared_ptr<SVCollabTimer> timer = GetJoinTimer())
        timer->Cancel();
    mWorkers->Stop();
}
