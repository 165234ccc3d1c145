/*
 * Turns a transport status into what the session does next: steps posted to the main thread, a
 * question to the writer, or the end of the session. ConnectionHandler may rewrite the status it
 * is given, and it runs again through RehandleAsConnectionLost when an idle check or a protocol
 * failure ends as a lost connection. A worker may be blocked on the SVCollabReconnect passed in,
 * so it has to be answered, with a room to rejoin or empty. Paths that ask the writer leave that
 * to AskToReconnect; the rest answer empty at the end of ConnectionHandler.
 */
#include "model/collab/controller/SVCollabController.h"

#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/controller/SVCollabReconnect.h"
#include "model/collab/controller/SVCollabStrings.h"
#include "model/collab/controller/SVCollabWorkers.h"
#include "model/collab/wire/SVCollabPacketTypes.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <future>
#include <iostream>

namespace types = SVCollabPacketTypes;
namespace strings = sv::collab::strings;
using sv::io_service::SVPubSubStatus;

namespace {

constexpr char kJoinFailure[] = "Could not connect. Please double-check the Session ID and try again.";

} // namespace

// Runs on a worker when called from HandOffStatus and on the main thread when called from
// RehandleAsConnectionLost, so dialogs and delegate calls go through post. A null reconnect means
// that nobody waits for an answer.
void SVCollabController::ConnectionHandler(SVPubSubStatus& status, const std::shared_ptr<SVCollabReconnect>& reconnect) {
    // Before the join is complete there is no session to take up again: a guest whose server drops
    // while it waits for the welcome reads the join failure, not the reconnect question.
    if (!mJoined.load() && (status == sv::io_service::ConnectFailed || status == sv::io_service::ServerLost))
        status = sv::io_service::CouldNotJoin;
    // Weak, so that a step still queued when the controller goes away does nothing and does not
    // keep it alive.
    const std::weak_ptr<SVCollabController> weak = weak_from_this();
    // Posts a step of this controller to the main thread.
    auto post = [this, weak](auto step) {
        mContext.PostToMain([weak, step] {
            if (auto self = weak.lock())
                step(*self);
        });
    };
    switch (status) {
    case sv::io_service::Connected:
    case sv::io_service::Left:
        break;
    case sv::io_service::Subscribed:
        post([](SVCollabController& self) {
            SVNotificationCenter::GetInstance().PostNotification("collab session started");
            if (self.mDelegate)
                self.mDelegate->DidStartSession(self, true);
        });
        break;
    case sv::io_service::ConnectFailed:
        post([](SVCollabController& self) {
            if (self.mDelegate)
                self.mDelegate->DidStartSession(self, false);
            ShowAlert(strings::Text(strings::kConnectionFailed), std::string(), kAlertOK);
            self.LeaveThroughChat();
        });
        break;
    case sv::io_service::ServerLost:
        // Checked before anything is posted, because AskToReconnect uses reconnect without a null
        // check. RehandleAsConnectionLost catches the throw.
        if (!reconnect)
            throw std::logic_error("reconnectRoomID != nullptr");
        post([reconnect](SVCollabController& self) {
            if (self.mDelegate)
                self.mDelegate->ConnectionLost(self);
            self.AskToReconnect(reconnect, false);
        });
        break;
    case sv::io_service::IdleCheck: {
        if (mContext.IsMainThread()) {
            if (mDelegate)
                mDelegate->ConnectionTimedOut(*this);
        } else {
            post([](SVCollabController& self) {
                if (self.mDelegate)
                    self.mDelegate->ConnectionTimedOut(self);
            });
        }
        // The question runs on the main thread while this thread waits for its answer.
        auto answer = std::make_shared<std::promise<int>>();
        std::future<int> answered = answer->get_future();
        // On the main thread the question is asked directly: waiting here for a posted step would
        // block the thread that has to run it.
        if (mContext.IsMainThread())
            answer->set_value(AskStillWorking());
        else
            post([answer](SVCollabController& self) { answer->set_value(self.AskStillWorking()); });
        // The zero-second wait only polls the future, so WaitUntil decides how long to go on. A
        // wait that ends without an answer is treated like a writer who is not working.
        const bool came = mWorkers->WaitUntil(
            [&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        if (came && answered.get() == 0) {
            post([](SVCollabController& self) {
                if (self.mDelegate)
                    self.mDelegate->ConnectionTimeOutContinued(self);
                self.HandlePacket(SVCollabPacket(types::kConnectionAck, self.GetVersionString(), 2));
            });
            // With KeepSession the check at the end answers reconnect empty. In the other branch
            // the status stays IdleCheck, which leaves the answer to the step just posted.
            status = sv::io_service::KeepSession;
        } else {
            post([reconnect](SVCollabController& self) {
                self.RehandleAsConnectionLost(reconnect, std::make_shared<SVPubSubStatus>(sv::io_service::IdleCheck));
            });
        }
        break;
    }
    case sv::io_service::CouldNotJoin:
        post([](SVCollabController& self) { self.ReportConnectFailure(); });
        break;
    case sv::io_service::ProtocolError:
    case sv::io_service::LoopError:
        mSessionState = kLost;
        if (mJoined.load()) {
            // A failure in the middle of a session: the writer reads that the connection failed
            // and is offered to reconnect, the session ended first.
            post([reconnect](SVCollabController& self) {
                if (reconnect)
                    self.AskToReconnect(reconnect, true);
                else
                    self.EndSession(false, true);
            });
        } else {
            EndSession(false, false);
            // While mJoined is still false, the ServerLost set by this step becomes CouldNotJoin
            // on the second pass, so the writer reads the join failure and reconnect is answered
            // empty there.
            post([reconnect](SVCollabController& self) {
                self.RehandleAsConnectionLost(reconnect, std::make_shared<SVPubSubStatus>(sv::io_service::ProtocolError));
            });
        }
        break;
    case sv::io_service::HostLost:
        mSessionState = kLost;
        post([](SVCollabController& self) { self.EndSessionForLostHost(); });
        break;
    default:
        std::cerr << "Unhandled status: " << static_cast<int>(status) << '\n';
        break;
    }
    // HandOffStatus waits until reconnect is answered. For the four statuses excluded here a
    // posted step answers later, and an empty answer now would release the worker before the
    // writer has chosen.
    if (status != sv::io_service::ServerLost && status != sv::io_service::IdleCheck &&
        status != sv::io_service::ProtocolError && status != sv::io_service::LoopError && reconnect)
        reconnect->AnswerEmpty();
}

// Runs on the main thread and needs a reconnect that is not null. With failedFirst the writer
// reads that the connection failed before being asked.
void SVCollabController::AskToReconnect(const std::shared_ptr<SVCollabReconnect>& reconnect, bool failedFirst) {
    mSessionState.store(kLost);
    try {
        // Read before Disconnect and EndSession run, so that the answer carries the room and name
        // of the session that was lost.
        const std::string roomId = GetRoomID();
        const std::string userName = GetMyUserName();
        // The document another writer holds survives the question.
        std::shared_ptr<SVDocument> keep;
        if (!IsLockedByMe(kDocumentControlLock))
            if (const SVCollabLock* lock = FindLock(kDocumentControlLock))
                keep = lock->document.lock();
        Disconnect();
        if (failedFirst)
            ShowAlert(strings::Text(strings::kConnectionFailed), std::string(), kAlertOK);
        const int answer = ShowAlert(strings::Text(strings::kReconnectQuestion), std::string(), kAlertOKCancel,
                                     kInformationalDialogType, nullptr, "Yes", "No");
        // The lost session ends before the answer, so a rejoin starts from idle and No leaves
        // the controller idle; nothing is announced on the dead connection.
        EndSession(false, true);
        // 0 is the first button, Yes.
        if (answer == 0)
            reconnect->Answer(roomId, userName);
        else
            reconnect->AnswerEmpty();
    } catch (const std::exception&) {
        // A failure counts as No; otherwise the worker would go on waiting for an answer.
        reconnect->AnswerEmpty();
    }
}

// Gives a status that ended as a lost connection a second pass through ConnectionHandler. If that
// pass throws, reconnect is answered empty here.
void SVCollabController::RehandleAsConnectionLost(const std::shared_ptr<SVCollabReconnect>& reconnect,
                                                  const std::shared_ptr<SVPubSubStatus>& status) {
    *status = sv::io_service::ServerLost;
    try {
        ConnectionHandler(*status, reconnect);
    } catch (const std::exception&) {
        if (reconnect)
            reconnect->AnswerEmpty();
    }
}

void SVCollabController::ReportConnectFailure() {
    if (mDelegate)
        mDelegate->DidStartSession(*this, false);
    ShowAlert(kJoinFailure, std::string(), kAlertOK);
    LeaveThroughChat();
}

void SVCollabController::EndSessionForLostHost() { EndSession(true, false); }

// The local copy keeps the chat controller alive during its Disconnect. The state is read only
// afterwards, so a session that the chat has already ended is not ended twice; negative states
// count as still to be ended.
void SVCollabController::LeaveThroughChat() {
    if (const std::shared_ptr<SVCollabChatControllerBase> chat = mChatController)
        chat->Disconnect();
    // A chat window that does not take the session down leaves it to this controller.
    if (IsInSession() || mSessionState.load() < 0)
        EndSession(false, false);
}
