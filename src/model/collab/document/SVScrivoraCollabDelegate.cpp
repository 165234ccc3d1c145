/*
 * Ties a collaboration controller to the open script: it replays other writers' commands, attaches
 * and detaches the text, board and undo parts as sessions start, refresh and end, and installs a
 * received script. The session document is found through the controller's control lock, which
 * holds it weakly, so a closed document turns up as null. An incoming command is offered to the
 * text part and then to the board part while notifications are held back, and one batch of them
 * follows on the main thread. mUndoPushed and mUndoDocument record where the undo delegate is
 * pushed, so that it can leave that manager before it is replaced.
 */
#include "model/collab/document/SVScrivoraCollabDelegate.h"

#include "model/boards/SVDisplayBoard.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/document/SVCollabBoardSide.h"
#include "model/collab/document/SVCollabDocumentOpener.h"
#include "model/collab/document/SVCollaboratorCarets.h"
#include "model/collab/document/SVScrivoraCollabUndoMgrDelegate.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/app/SVSoftwareUpdater.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgr.h"

#include <exception>
#include <iostream>
#include <stdexcept>

namespace {

constexpr std::uint32_t kControlLock = SVCollabController::kDocumentControlLock;

// The board kinds of a script: its Arcway and its Plotwall.
constexpr std::uint8_t kArcwayKind = 0;
constexpr std::uint8_t kPlotwallKind = 1;

SVSPDocument* AsScript(SVDocument* document) { return dynamic_cast<SVSPDocument*>(document); }

std::shared_ptr<SVSPText> ScriptTextOf(SVDocument* document)
{
    SVSPDocument* script = AsScript(document);
    return script ? script->GetScriptText() : nullptr;
}

std::shared_ptr<SVDisplayBoard> BoardOf(SVDocument* document, std::uint8_t kind)
{
    SVSPDocument* script = AsScript(document);
    return script && script->GetScript() ? script->GetScript()->GetBoard(kind, 0) : nullptr;
}

std::shared_ptr<SVDocument> LockedDocument(const SVCollabController& controller, std::uint32_t lockId)
{
    // Null covers both an id without a lock and a lock whose document is gone. Otherwise the
    // shared pointer keeps the document alive for as long as the caller holds it.
    const SVCollabLock* lock = controller.FindLock(static_cast<int>(lockId));
    return lock ? lock->document.lock() : nullptr;
}

// The delegate of the controller, when it is still this program's.
SVScrivoraCollabDelegate* DelegateOf(const std::shared_ptr<SVCollabController>& controller)
{
    return controller ? dynamic_cast<SVScrivoraCollabDelegate*>(controller->GetDelegate()) : nullptr;
}

// The name is searched for as a substring, so it counts as set wherever it occurs in the stored
// text.
bool HasFeatureSwitch(const std::string& name)
{
    std::string switches;
    try {
        SVPreferences().GetString(SVScrivoraCollabDelegate::kFeatureSwitchesKey, switches);
    } catch (const std::logic_error&) {
        // No preferences store: no switch is set.
        return false;
    }
    return switches.find(name) != std::string::npos;
}

} // namespace

// The notifications still let through while a command is replayed; the rest wait for the batch.
const std::vector<std::string>& SVScrivoraCollabDelegate::GetReplayNotifications()
{
    static const std::vector<std::string> names = {"Buffered Document was Paginated", "Document was Paginated"};
    return names;
}

const std::vector<std::string>& SVScrivoraCollabDelegate::GetBatchNotifications()
{
    // The order matters: ScheduleBatchNotifications picks these by index and pairs each with its
    // own subject, so moving a name would post it for the wrong one.
    static const std::vector<std::string> names = {"Script Changed", "did rebuild scene list", kUndoRedoChanged};
    return names;
}

// A null opener is replaced by the headless one, which is why mOpener is used without a test
// elsewhere.
SVScrivoraCollabDelegate::SVScrivoraCollabDelegate(std::weak_ptr<SVCollabController> controller,
                                                   std::shared_ptr<SVCollabDocumentOpener> opener)
    : mController(std::move(controller)),
      mOpener(opener ? std::move(opener) : std::make_shared<SVCollabHeadlessDocuments>())
{
}

SVScrivoraCollabDelegate::~SVScrivoraCollabDelegate()
{
    mBoardSide.reset();
    mTextDelegate.reset();
    // Needs mUndoDelegate still alive, since the manager is asked to remove it by its address; the
    // delegate is destroyed only afterwards.
    RemoveUndoDelegate();
    mUndoDelegate.reset();
}

std::unique_ptr<SVScrivoraCollabDelegate> CreateScrivoraCollabDelegate(std::weak_ptr<SVCollabController> controller)
{
    return std::make_unique<SVScrivoraCollabDelegate>(std::move(controller));
}

SVColor GetCollabHostColor() { return SVCollabController::GetHostColor(); }

const std::vector<SVColor>& GetCollabUserColors() { return SVCollabController::GetUserColors(); }

void SVScrivoraCollabDelegate::SetBoardSide(std::unique_ptr<SVCollabBoardSide> side) { mBoardSide = std::move(side); }

// A push onto a document that has since gone no longer counts, even though the flag is still set.
bool SVScrivoraCollabDelegate::IsUndoDelegatePushed() const { return mUndoPushed && !mUndoDocument.expired(); }

// ---- commands ----

void SVScrivoraCollabDelegate::HandlePacket(SVCollabController& controller, const SVCollabPacket& packet)
{
    if (mController.expired())
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const std::vector<std::string>& delivered = GetReplayNotifications();
    // The scope is popped at every exit, the early returns included, so a packet that is skipped
    // cannot leave notifications held back.
    const SVScopeGuard scope([&centre, &delivered] { centre.PushScope(true, {delivered.begin(), delivered.end()}); },
                             [&centre] { centre.PopScope(); });
    const std::shared_ptr<SVDocument> document = LockedDocument(controller, kControlLock);
    const std::shared_ptr<SVSPText> text = ScriptTextOf(document.get());
    // Compares addresses: the part has to serve the very text of the locked document, or the
    // command would be replayed into a text the session has left.
    if (!text || !mTextDelegate || &mTextDelegate->GetText() != text.get())
        return;
    // The Plotwall lives at least as long as the replay, whatever the command does to the script.
    const std::shared_ptr<SVDisplayBoard> plotwall = BoardOf(document.get(), kPlotwallKind);
    if (packet.GetType() != SVCollabPacketTypes::kCommand)
        return;
    try {
        std::unique_ptr<SVRemoteCommandState> state = SVRemoteCommandState::FromPacket(packet, text.get());
        if (!state)
            throw std::runtime_error("a command packet holds no command frame");
        // A part takes a command by emptying the pointer, so the board part is asked only when the
        // text part left it in place.
        mTextDelegate->HandleRemoteCommand(state);
        if (state && mBoardSide)
            mBoardSide->HandleRemoteCommand(state);
        // A command neither part takes is dropped.
    } catch (const std::exception& error) {
        // The command is not replayed; the session goes on with the next one.
        std::cerr << error.what() << "\n";
    }
    // Reached after a failed replay too, so the views catch up even when a command stopped
    // halfway.
    ScheduleBatchNotifications(controller, document);
}

void SVScrivoraCollabDelegate::ScheduleBatchNotifications(SVCollabController& controller,
                                                          const std::shared_ptr<SVDocument>& document)
{
    // Ten commands replayed before the main thread gets to the posted call lead to one batch, not
    // ten.
    if (mBatchPending)
        return;
    mBatchPending = true;
    // The call may run after the delegate or the document is gone, so it holds both weakly and
    // finds the delegate again through its controller.
    controller.GetContext().PostToMain([weak = mController, weakDocument = std::weak_ptr<SVDocument>(document)] {
        SVScrivoraCollabDelegate* self = DelegateOf(weak.lock());
        if (!self)
            return;
        // Cleared before the early return and before anything is posted; otherwise a missing
        // script would block all later batches.
        self->mBatchPending = false;
        const std::shared_ptr<SVDocument> held = weakDocument.lock();
        SVSPDocument* script = AsScript(held.get());
        const std::shared_ptr<SVSPText> text = ScriptTextOf(held.get());
        if (!script || !script->GetScript() || !text)
            return;
        // The views that the replay's scope kept from hearing of the other writers' edits.
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        const std::vector<std::string>& names = GetBatchNotifications();
        centre.PostNotification(names[0], script->GetScript()->GetOwnerSubject());
        centre.PostNotification(names[1], script->GetScript()->GetScriptSubject());
        centre.PostNotification(names[2], text.get());
    });
}

// ---- session ----

void SVScrivoraCollabDelegate::WillStartSession(SVCollabController&, SVTextDisplay*, SVDocument* document, int kind)
{
    // Kept even when there is no text yet, because TextDelegateFor prepares a part made later with
    // this kind.
    mSessionKind = kind;
    // The host's script is known now; a joining writer's arrives with the host's file, and its
    // text's part is prepared for the session (the usage event "CHost" or "CJoin" with it) then.
    const std::shared_ptr<SVSPText> text = ScriptTextOf(document);
    if (!text)
        return;
    // Has to be worked out before TextDelegateFor runs: a part made there is prepared there, and
    // only one that existed already is prepared here, so none is prepared twice.
    const bool known = mTextDelegate && &mTextDelegate->GetText() == text.get() && !mText.expired();
    SVSPTextCollabCommandDelegate& part = TextDelegateFor(*text, text);
    if (known)
        part.PrepareSession(kind);
}

SVSPTextCollabCommandDelegate& SVScrivoraCollabDelegate::TextDelegateFor(SVSPText& text,
                                                                         const std::shared_ptr<SVSPText>& shared)
{
    // The address alone does not prove it is the same text, since a new text can be allocated
    // where a destroyed one stood; mText must still be alive as well.
    if (mTextDelegate && &mTextDelegate->GetText() == &text && !mText.expired())
        return *mTextDelegate;
    // The part of a text that is gone leaves without touching it.
    if (mTextDelegate && !mText.expired())
        mTextDelegate->WillEndSession();
    mTextDelegate.reset();
    mTextDelegate = std::make_unique<SVSPTextCollabCommandDelegate>(text, mController);
    mTextDelegate->PrepareSession(mSessionKind);
    // Set together with the new part, because the expiry of mText is what tells the other methods
    // that the part's text is gone.
    mText = shared;
    return *mTextDelegate;
}

void SVScrivoraCollabDelegate::RemoveUndoDelegate()
{
    if (!mUndoPushed)
        return;
    // The manager holds a plain pointer, so this method has to run before mUndoDelegate is
    // replaced or destroyed. When the document is gone only the record of the push is cleared.
    mUndoPushed = false;
    const std::shared_ptr<SVDocument> document = mUndoDocument.lock();
    mUndoDocument.reset();
    if (document && mUndoDelegate)
        document->GetUndoMgr()->RemoveDelegate(mUndoDelegate.get());
}

// May run several times in one session, since OpenReceivedDocument calls it after a successful
// replacement and after a refused one. Its steps therefore have to cope with parts that are
// already in place.
void SVScrivoraCollabDelegate::DidStartSession(SVCollabController& controller, bool started)
{
    if (!started)
        return;
    const SVCollabLock* lock = controller.FindLock(static_cast<int>(kControlLock));
    const std::shared_ptr<SVDocument> document = lock ? lock->document.lock() : nullptr;
    if (!document || !controller.IsInSession())
        return;
    const std::shared_ptr<SVSPText> text = ScriptTextOf(document.get());
    SVUndoMgr* undo = document->GetUndoMgr();
    if (text) {
        // The delegate held before leaves the manager it is on first, so that a refresh or a
        // rejoin leaves exactly one on the stack and no manager keeps a destroyed one.
        RemoveUndoDelegate();
        mUndoDelegate = std::make_unique<SVScrivoraCollabUndoMgrDelegate>();
    }
    // A document without a script text gets no new delegate, but one kept from earlier is pushed
    // here if it is on no manager.
    if (mUndoDelegate && undo && !mUndoPushed) {
        undo->PushDelegate(mUndoDelegate.get());
        mUndoPushed = true;
        mUndoDocument = document;
    }
    if (text) {
        SVSPTextCollabCommandDelegate& part = TextDelegateFor(*text, text);
        // A refresh can meet a part that is still attached, which must not be started a second
        // time; the carets are installed again either way.
        if (!part.IsAttached())
            part.DidStartSession();
        InstallCollaboratorCarets(part);
    }
    SVTextDisplay* display = mOpener->GetTextDisplay(*document);
    const std::shared_ptr<SVDisplayBoard> plotwall = BoardOf(document.get(), kPlotwallKind);
    // With a script text present, the board's undo is reset only if four things hold together: no
    // text display, a document that shows boards only, a Plotwall and a board part. If one of them
    // is missing, the text becomes the undo owner.
    if (text && (display || !mOpener->ShowsBoardsOnly(*document) || !plotwall || !mBoardSide)) {
        // The script text owns the undo history: one owner on the stack.
        if (mUndoDelegate) {
            if (mUndoDelegate->GetTopUndoable())
                mUndoDelegate->PopUndoable();
            mUndoDelegate->PushUndoable(text.get());
        }
        if (display) {
            mTextDelegate->TextActivated(text.get());
            // Tagging stays off while the script is shown in a session; WillEndSession switches it
            // on again.
            RunOnMainThreadAsync([] { SetTaggingEnabled(false); });
        }
    } else if (plotwall && mBoardSide) {
        mBoardSide->ResetBoardUndo(*plotwall);
    }
    if (mBoardSide)
        if (const SVCollabLock* current = controller.FindLock(static_cast<int>(kControlLock)))
            mBoardSide->DidStartSession(*current);
}

bool SVScrivoraCollabDelegate::IsSessionActive(SVCollabController& controller)
{
    // mReady is false while OpenReceivedDocument swaps documents, so the session counts as
    // inactive until the new one is in place.
    return mReady && controller.IsInSession();
}

void SVScrivoraCollabDelegate::DetachCommandDelegates(SVCollabController& controller, std::uint32_t lockId)
{
    const SVCollabLock* lock = controller.FindLock(static_cast<int>(lockId));
    const std::shared_ptr<SVDocument> document = lock ? lock->document.lock() : nullptr;
    // A text that has gone (its window closed) passed itself already; its part only goes.
    if (mTextDelegate && mText.expired())
        mTextDelegate.reset();
    if (!document)
        return;
    // In a closing document the part is destroyed without a call to WillEndSession. In one that
    // stays open it is told to end but kept, and TextDelegateFor can reuse it when the session
    // starts again.
    if (mTextDelegate && document->IsClosing()) {
        mTextDelegate.reset();
    } else if (mTextDelegate && mTextDelegate->IsAttached()) {
        mTextDelegate->WillEndSession();
    }
    if (mBoardSide)
        mBoardSide->DidEndSession();
}

void SVScrivoraCollabDelegate::WillEndSession(SVCollabController& controller, bool hostEnded, bool lost)
{
    TrackUsageEvent("CDisconnect");
    // Comes before the document test, so tagging returns even when the session document is already
    // gone.
    SetTaggingEnabled(true);
    const std::shared_ptr<SVDocument> document = LockedDocument(controller, kControlLock);
    if (!document) {
        // The session document went first: nothing of it is touched.
        if (mTextDelegate && mText.expired())
            mTextDelegate.reset();
        mUndoPushed = false;
        mUndoDocument.reset();
        return;
    }
    // The Arcway may have been disabled because this writer lacked control; outside a session it
    // has to be usable again.
    if (!document->IsClosing())
        SetArcwayEnabled(document.get(), true);
    DetachCommandDelegates(controller, kControlLock);
    // The undoables are popped until none is left, and only then does the delegate leave the
    // manager.
    if (mUndoDelegate)
        while (mUndoDelegate->GetTopUndoable())
            mUndoDelegate->PopUndoable();
    RemoveUndoDelegate();
    // The offer goes only to a writer who joined and whose host ended the session: the host gets
    // none, and neither does a writer whose session ended some other way. The alert is queued with
    // a weak pointer, so the document may close before it appears.
    if (ShouldOfferSaveOnSessionEnd() && !controller.IsHosting() && !controller.GetContext().hostFlag.load() &&
        hostEnded)
        RunOnMainThreadAsync([weak = std::weak_ptr<SVDocument>(document), lost] { AskToSaveAndClose(weak, lost); });
}

void SVScrivoraCollabDelegate::AskToSaveAndClose(const std::weak_ptr<SVDocument>& document, bool lost)
{
    const int answer = ShowAlert(lost ? kHostLostMessage : kHostEndedMessage, std::string(), kAlertOKCancel,
                                 kWarningDialogType, nullptr, kSaveAndClose, kKeepOpen);
    // Answer 0 is the save-and-close button; any other answer leaves the document open and
    // unsaved.
    if (answer != 0)
        return;
    const std::shared_ptr<SVDocument> held = document.lock();
    if (!held)
        return;
    bool saved = false;
    // OpenReceivedDocument marks a received script as modified, so one that was never saved takes
    // this path to the save panel.
    if (held->IsModified())
        // The save panel; a cancelled panel answers 0, and a write that failed leaves the mark.
        saved = held->SaveAsNative() != 0 && !held->IsModified();
    else
        saved = held->Save();
    // Nothing else holds the shared script: it closes only once it is safely written.
    if (!saved) {
        ShowAlert(kNotSavedMessage, std::string(), kAlertOK, kWarningDialogType);
        return;
    }
    held->CloseWindow();
}

// Empties the undo stacks of the shared document and, when it has a script text, closes the dual
// dialogues being edited. Without a document behind the control lock only the usage event is
// recorded.
void SVScrivoraCollabDelegate::WillSendDocument(SVCollabController& controller)
{
    TrackUsageEvent("CShare");
    SVDocument* document = controller.GetLockedObject(kControlLock);
    if (!document)
        return;
    document->GetUndoMgr()->ClearUndoStacks();
    if (const std::shared_ptr<SVSPText> text = ScriptTextOf(document))
        text->CloseDDsInEdit(true, false);
}

void SVScrivoraCollabDelegate::DidSendDocument(SVCollabController&, std::uint64_t recipient)
{
    // Every copy empties its undo history at the host's next direct selection.
    if (mTextDelegate)
        mTextDelegate->DidShareDocument();
    if (mBoardSide)
        mBoardSide->SendSelectionsToUser(recipient);
}

// Answers false in three cases. A script that is missing or cannot be read changes nothing in the
// open document, a refused replacement starts the session again on the old document, and a failed
// opening leaves the lock as it was.
bool SVScrivoraCollabDelegate::OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId,
                                                    SVXMLDocument* script)
{
    if (!script)
        return false;
    mReady = false;
    // Sets mReady again at every return below, the failures included; otherwise IsSessionActive
    // would go on answering false.
    const SVScopeGuard ready([this] { mReady = true; });
    // The whole script is read before anything of the open document changes.
    const std::shared_ptr<SVDocument> read = SVCollabDocumentOpener::ReadScript(*script);
    if (!read)
        return false;
    const std::shared_ptr<SVDocument> current = LockedDocument(controller, lockId);
    if (current) {
        // The parts still refer to the old text and its undo manager, so they let go before the
        // document is replaced. The failure branch attaches them again through DidStartSession.
        DetachCommandDelegates(controller, lockId);
        RemoveUndoDelegate();
        if (!mOpener->ReplaceDocument(*current, read)) {
            // The open document stays the session's.
            DidStartSession(controller, true);
            return false;
        }
    } else if (!mOpener->OpenDocument(read)) {
        return false;
    }
    read->GetWriterManager().SetWriters(controller.GetWriters());
    SVCollabLock record;
    record.document = read;
    record.textPane = mOpener->GetTextDisplay(*read);
    // Must come before DidStartSession, which finds the document through the lock. The lock's
    // reference is weak, so until this method returns the local pointer also keeps the new
    // document alive.
    controller.SetLock(lockId, record);
    DidStartSession(controller, true);
    mOpener->CloseLaunchWindow();
    // The mark makes a later AskToSaveAndClose go through the save panel instead of a plain save.
    read->SetModified(true);
    return true;
}

void SVScrivoraCollabDelegate::DidRemoveUser(const std::uint64_t& userId)
{
    // The text part hears of the departure only while its text is alive; the board part releases
    // the user's locks regardless.
    if (mTextDelegate && !mText.expired())
        mTextDelegate->UserDidLeave(userId);
    if (mBoardSide)
        mBoardSide->ReleaseUserLocks(userId);
}

void SVScrivoraCollabDelegate::ControlChanged(SVCollabController& controller)
{
    mOpener->RefreshNavigator();
    UpdateArcwayForControl(controller);
}

void SVScrivoraCollabDelegate::SetArcwayEnabled(SVDocument* document, bool enabled)
{
    // A document without a script text keeps its Arcway as it is.
    if (!ScriptTextOf(document))
        return;
    if (const std::shared_ptr<SVDisplayBoard> arcway = BoardOf(document, kArcwayKind))
        arcway->SetEnabled(enabled);
}

void SVScrivoraCollabDelegate::UpdateArcwayForControl(SVCollabController& controller)
{
    // During a session the Arcway is enabled only for the writer who holds the control lock, so
    // this has to run again whenever control moves.
    if (SVDocument* document = controller.GetLockedObject(kControlLock))
        SetArcwayEnabled(document, controller.IsLockedByMe(kControlLock));
}

// ---- versions and documents ----

void SVScrivoraCollabDelegate::CheckForUpdates(SVCollabController&)
{
    const auto& updater = SVSoftwareUpdater::GetInstance();
    // The alert appears when there is no updater, or when the updater answers that it did not
    // check.
    if (updater && updater->CheckForUpdatesNow())
        return;
    ShowAlert(kNoUpdateCheckMessage, std::string(), kAlertOK, kInformationalDialogType);
}

bool SVScrivoraCollabDelegate::IsCompatibleVersion(SVCollabController& controller, const std::string& version)
{
    // With the switch set no version is compatible, not even an equal one. Otherwise the strings
    // must match exactly, so "1.2" and "1.2.0" count as different.
    if (HasFeatureSwitch(kCompatibilitySwitch))
        return false;
    return version == controller.GetVersionString();
}

bool SVScrivoraCollabDelegate::CanCollaborateOn(SVCollabController&, SVDocument* document)
{
    // Any script document qualifies, even one whose script text does not exist yet.
    return AsScript(document) != nullptr;
}

// ---- usage ----

void SVScrivoraCollabDelegate::ConnectionLost(SVCollabController&) { TrackUsageEvent("CLost"); }
// Like its neighbours here, this handler only records a usage event and leaves the controller and
// the parts alone.
void SVScrivoraCollabDelegate::WillRejoinSession(SVCollabController&) { TrackUsageEvent("CReconnect"); }
void SVScrivoraCollabDelegate::ConnectionTimedOut(SVCollabController&) { TrackUsageEvent("CTimeOut"); }
void SVScrivoraCollabDelegate::ConnectionTimeOutContinued(SVCollabController&) { TrackUsageEvent("CTimeOutCont"); }
void SVScrivoraCollabDelegate::WillRequestControl(SVCollabController&) { TrackUsageEvent("CControl"); }
void SVScrivoraCollabDelegate::WillSendChat(SVCollabController&) { TrackUsageEvent("CChatMsg"); }
void SVScrivoraCollabDelegate::WillSendStatus(SVCollabController&) { TrackUsageEvent("CStatusMsg"); }
void SVScrivoraCollabDelegate::DidRequestRefresh(SVCollabController&) { TrackUsageEvent("CRefresh"); }
