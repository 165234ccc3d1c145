#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"

#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVCollabGalleyMouseListener.h"
#include "model/collab/scripttext/SVCollabReplayHandlers.h"
#include "model/collab/scripttext/SVCollabWriterManagerDelegate.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabChatControllerBase.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVPeriodicFunction.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"
#include "model/textpanes/SVTextDisplay.h"

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <iostream>

namespace {

using Range = SVGenericRange<int>;
constexpr std::uint32_t kControlLock = 0;

bool IsCuewiseName(const std::string& name)
{
    return name == kRemoteCommandCuewiseEnabled || name == kRemoteCommandCuewisePreCharTyped ||
           name == kRemoteCommandCuewisePostCharTyped;
}

// Commands replayed without taking the sender's selection.
bool KeepsSelection(const std::string& name)
{
    return name == kRemoteCommandStartUndoRecording || name == kRemoteCommandStopUndoRecording ||
           name == kRemoteCommandEndEditDualDialogue;
}

SVCollabSelection ToSelection(const Range& range) { return {range.start, range.end, range.flag}; }

// Keeps the engine's caret hook from drawing or blinking the caret while a replay acts at the
// sender's selection: the caret does not flash there. The flag goes when the scope ends (also
// through an exception), unless it was set before.
class CaretSuppression {
public:
    explicit CaretSuppression(SVSPText& text) : mText(text)
    {
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        const std::int64_t state = gal_locked<galley_rec>(doc)->state;
        mWasSet = (state & gal_state_no_cursor) != 0;
        if (!mWasSet)
            gal_set_state_word(doc, state | gal_state_no_cursor);
    }
    ~CaretSuppression()
    {
        if (mWasSet)
            return;
        std::scoped_lock lock(mText.GetMutex());
        const memory_ref doc = mText.GetGalleyRef();
        gal_set_state_word(doc, gal_locked<galley_rec>(doc)->state & ~gal_state_no_cursor);
    }
    CaretSuppression(const CaretSuppression&) = delete;
    CaretSuppression& operator=(const CaretSuppression&) = delete;

private:
    SVSPText& mText;
    bool mWasSet = false;
};
Range FromSelection(const SVCollabSelection& selection) { return {selection.start, selection.end, selection.flag}; }

} // namespace

SVSPTextCollabCommandDelegate::SVSPTextCollabCommandDelegate(SVSPText& text,
                                                             std::weak_ptr<SVCollabController> controller)
    : SVSPTextCommandDelegate(text), mText(text), mController(std::move(controller)),
      mWriterManagerDelegate(std::make_shared<SVCollabWriterManagerDelegate>(*this))
{
    mCommandHandlers.max_load_factor(1.0f);
    mNoteLockWriters.max_load_factor(1.0f);
    InitializeCommandHandlers();
}

SVSPTextCollabCommandDelegate::~SVSPTextCollabCommandDelegate()
{
    if (IsAttached())
        WillEndSession();
    mPauseLimit.reset();
    mRequestWait.reset();
    mRemoteUndoScopes.clear();
}

std::shared_ptr<SVCollabController> SVSPTextCollabCommandDelegate::GetController() const { return mController.lock(); }

void SVSPTextCollabCommandDelegate::Register(const std::string& name, Handler handler)
{
    mCommandHandlers.emplace(name, std::move(handler));
}

void SVSPTextCollabCommandDelegate::InitializeCommandHandlers() { SVCollabReplayHandlers::Install(*this); }

// ---- grants and sends ----

bool SVSPTextCollabCommandDelegate::AllowTokenRequest(SVSPTextTokenPublisher* text)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return true;
    if (controller->GetContext().hostFlag.load() && !controller->IsDocumentReady())
        return true;
    if (controller->IsDocumentLoading())
        return true;
    if (!controller->IsDocumentReady())
        return false;
    const SVCollabLock* lock = controller->FindLock(kControlLock);
    if (!lock)
        return false;
    const std::uint64_t me = controller->GetMyUserId();
    const bool sequencer = lock->owner == me;
    SVBaseToken* token = GetCurrentToken();
    if (!token)
        return true;
    const std::string name = token->GetName();
    if (IsCuewiseName(name))
        // Never sent. A replayed keystroke gives Cuewise no key to take and nothing to insert.
        return !mRemoteState;
    // A keystroke travels as the key, whatever its grouping mark says: every copy runs the key
    // through its own key handling, and what the key does locally belongs to it.
    const bool keystroke = name == kRemoteCommandCharTyped;
    if (mKeystroke)
        return true;
    if (name != kRemoteCommandDirectSelectionChanged) {
        if (IsPublishedEditInProgress() || (!token->ShouldPublish() && !keystroke) || (mRemoteState && !sequencer))
            return true;
    }
    // A guest's copy reflects no known sequence until the host's first command arrived.
    if (!sequencer && !mHostCommandSeen)
        return false;
    Range range = name == kRemoteCommandDirectSelectionChanged
                      ? GetDirectSelectionRange()
                      : text->GetPublisherText().GetRange(sv::textinterface::range::SELECTION);
    std::uint64_t userId = me;
    if (mRemoteState && sequencer)
        userId = mRemoteState->senderId;
    if (!mRemoteState && name == kRemoteCommandSelectionChanged) {
        const Range& last = GetLastSentSelection();
        if (last.start == range.start && last.end == range.end)
            return false;
        SetLastSentSelection(range);
    }
    const std::uint64_t owner = lock->owner;
    // The sequencer's direct selection is where every copy empties its undo stacks (after the
    // shared file, too), so that an undo replayed anywhere undoes the same step.
    if (sequencer && name == kRemoteCommandDirectSelectionChanged && !mRemoteState)
        if (SVUndoMgr* undo = mText.GetUndoMgr())
            undo->ClearUndoStacks();
    if (sequencer) {
        if (keystroke && !token->ShouldPublish())
            mKeystroke = token;
        const int uncaught = std::uncaught_exceptions();
        token->SetCompletionHandler([this, range, userId, owner, controller, uncaught](SVBaseToken& done) {
            // An edit that failed is not sent.
            if (std::uncaught_exceptions() > uncaught)
                return;
            Send(done, range, userId, mEditLog.size(), true, owner, controller);
        });
        return true;
    }
    Send(*token, range, userId, mKnownSequence, false, owner, controller);
    // Every request but a direct selection comes back as the sequencer's relay.
    if (name != kRemoteCommandDirectSelectionChanged) {
        mUnanswered.push_back(SVMonotonicClock::GetNow());
        if (mUnanswered.size() == 1) {
            if (!mRequestWaitFunction) {
                mRequestWaitFunction = std::make_unique<SVPeriodicFunction>();
                mRequestWaitFunction->SetFunction([this] {
                    CheckUnansweredRequests();
                    return false;
                });
            }
            mRequestWaitFunction->SetEnabled(true);
            mRequestWait.reset();
            if (const auto& factory = SVPeriodicActionFactory::GetInstance())
                mRequestWait = factory->CreateOneShotInvoker(mRequestWaitFunction.get(), kRequestWaitMs + 100);
        }
    }
    return false;
}

void SVSPTextCollabCommandDelegate::Send(SVBaseToken& token, const Range& range, std::uint64_t userId,
                                         std::uint64_t sequence, bool sequencer, std::uint64_t owner,
                                         const std::shared_ptr<SVCollabController>& controller)
{
    if (std::uncaught_exceptions() > 0)
        return;
    SVCollabPacket packet(SVCollabPacketTypes::kCommand, SVCollabCommandFrame::Encode(range, userId, sequence, token),
                          sequencer ? 2 : 3);
    if (!sequencer)
        packet.SetRecipients({owner});
    // A note the sequencer made itself is locked to its writer here as on every copy that
    // replays it, so that its unlock travels and frees it everywhere.
    if (sequencer && !mRemoteState && token.GetName() == kRemoteCommandInsertScriptNote)
        if (const std::unique_ptr<SVRemoteCommandState> made = SVRemoteCommandState::FromPacket(packet, &mText)) {
            // Read back from the bytes that leave; this runs as the token goes, so nothing may throw.
            try {
                SVCollabCommandArgs args(*made->stream);
                args.Bool();
                const int id = args.Int();
                const std::string writer = GetUserWriter(userId).GetID();
                if (id >= 0 && !writer.empty())
                    mNoteLockWriters[id] = writer;
            } catch (const std::exception& error) {
                Drop(std::string("a note made here could not be read back: ") + error.what());
            }
        }
    controller->HandlePacket(packet);
}

void SVSPTextCollabCommandDelegate::ReleaseToken(SVSPTextTokenPublisher* text, SVBaseToken* token)
{
    if (token == mKeystroke)
        mKeystroke = nullptr;
    SVSPTextCommandDelegate::ReleaseToken(text, token);
}

// ---- replay ----

bool SVSPTextCollabCommandDelegate::HandleCommandPacket(const SVCollabPacket& packet)
{
    std::unique_ptr<SVRemoteCommandState> state = SVRemoteCommandState::FromPacket(packet, &mText);
    if (!state) {
        Drop("a command packet holds no command frame");
        return true;
    }
    try {
        HandleRemoteCommand(state);
    } catch (const SVCollabCommandRejected& error) {
        Drop(error.what());
    } catch (const SVException& error) {
        Drop(std::string("a command's arguments are damaged: ") + error.what());
    }
    return !state;
}

void SVSPTextCollabCommandDelegate::Drop(const std::string& reason)
{
    ++mDropped;
    if (mReportedDrops.insert(reason).second)
        std::cerr << "Collaboration: a remote command was dropped (" << reason << ")" << std::endl;
}

bool SVSPTextCollabCommandDelegate::PassesSenderChecks(const SVRemoteCommandState& state,
                                                       SVCollabController& controller) const
{
    const SVCollabLock* lock = controller.FindLock(kControlLock);
    if (!lock)
        return false;
    if (lock->owner == controller.GetMyUserId())
        // The sequencer takes requests from known writers, each for itself only.
        return controller.GetUsers().count(state.senderId) != 0 && state.originatorId == state.senderId;
    // Everybody else takes commands from the sequencer alone, and trusts the originator it names.
    return state.senderId == lock->owner;
}

bool SVSPTextCollabCommandDelegate::IsOwnCommand() const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    return mRemoteState && controller && mRemoteState->originatorId == controller->GetMyUserId();
}

void SVSPTextCollabCommandDelegate::HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state)
{
    if (!state || !IsTextCommand(state->name))
        return;
    std::unique_ptr<SVRemoteCommandState> taken = std::move(state);
    const SVScopeGuard freeState([this] { mRemoteState.reset(); });
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    if (!PassesSenderChecks(*taken, *controller)) {
        Drop("a command came from a writer that may not send it");
        return;
    }
    if (taken->name == kRemoteCommandChangePanelType) {
        mRemoteState = std::move(taken);
        const auto handler = mCommandHandlers.find(mRemoteState->name);
        if (handler != mCommandHandlers.end())
            handler->second();
        return;
    }
    const std::uint64_t me = controller->GetMyUserId();
    const bool sequencer = controller->IsSequencer();
    if (!sequencer)
        mHostCommandSeen = true;
    if (taken->originatorId == me && !sequencer && !mUnanswered.empty()) {
        mUnanswered.pop_front();
        if (mUnanswered.empty())
            mUnansweredReported = false;
    }
    mRemoteState = std::move(taken);
    mKnownSequence = mRemoteState->sequence;
    Replay(*controller);
}

void SVSPTextCollabCommandDelegate::Replay(SVCollabController& controller)
{
    SVRemoteCommandState& state = *mRemoteState;
    const std::uint64_t me = controller.GetMyUserId();
    const bool other = state.originatorId != me;
    const std::uint32_t lockId = state.lockId ? *state.lockId : kControlLock;
    SVTextDisplay* pane = GetLockDisplay(lockId);
    // The lock's pane draws once, when the replay is over.
    const SVDrawPrepGuard drawing(pane, pane != nullptr);
    // Only the sender's positions are mapped: the local view is current already.
    const Range senderSelection = AdjustRemoteRange(state.senderSelection);
    const Range visible = mText.GetRange(sv::textinterface::range::VISIBLE);
    SetRemoteSelectionRange(visible);
    // Another writer's edit out of sight is laid out once, at the end.
    std::optional<SVTextUpdateGuard> unseen;
    if (other && !sv::collab::IsUnresolved(senderSelection) && !sv::collab::IsUnresolved(visible) &&
        (senderSelection.start >= visible.end || senderSelection.end <= visible.start))
        unseen.emplace(&mText, 0);
    const auto found = mCommandHandlers.find(state.name);
    if (found != mCommandHandlers.end()) {
        mDirectSelectionPending = false;
        // Another writer's edit does not scroll this writer's view.
        const bool horizontal = mText.GetHorizontalAutoScroll();
        const bool vertical = mText.GetVerticalAutoScroll();
        const SVScopeGuard scrolling([this, other, horizontal, vertical] {
            if (other) {
                mText.SetHorizontalAutoScroll(horizontal);
                mText.SetVerticalAutoScroll(vertical);
            }
        });
        if (other) {
            mText.SetHorizontalAutoScroll(false);
            mText.SetVerticalAutoScroll(false);
        }
        const bool keeps = KeepsSelection(state.name);
        // The local writer's own selection, given back after the replay.
        SetDirectSelectionRange(pane ? pane->GetStoredRange()
                                     : mText.GetRange(sv::textinterface::range::SELECTION));
        std::optional<CaretSuppression> caret;
        if (!keeps) {
            const Range stored = GetDirectSelectionRange();
            if (!sv::collab::IsUnresolved(senderSelection) &&
                (stored.start != senderSelection.start || stored.end != senderSelection.end)) {
                const int length = mText.GetTextSize();
                sv::collab::CheckRange(senderSelection, length);
                caret.emplace(mText);
                if (pane)
                    pane->SetSelection(SVRangeSpec(senderSelection.start, senderSelection.end), false);
                else
                    mText.SetSelection(SVRangeSpec(senderSelection.start, senderSelection.end), false);
            }
        }
        found->second();
        if (!keeps)
            ApplyOwnSelection();
        caret.reset();
        if (SVSPTextOwner* script = mText.GetScript())
            script->ForceBuildSceneList();
    } else if (state.name == kRemoteCommandSelectionChanged) {
        if (other) {
            SVCollabCommandArgs args(*state.stream);
            const Range mapped = AdjustRemoteRange(args.OptionalRange());
            if (!mDirectSelectionPending)
                controller.SetUserSelection(kControlLock, state.originatorId, ToSelection(mapped));
            mDirectSelectionPending = false;
            sv::sptext::SelectionToken token(&mText, kRemoteCommandSelectionChanged, true, mapped);
            token.TryAcquire();
        }
        if (controller.IsLockedByMe(lockId))
            mText.CloseDDsInEdit(false, false);
    } else if (state.name == kRemoteCommandDirectSelectionChanged) {
        mDirectSelectionPending = true;
        if (!controller.IsSequencer())
            if (SVUndoMgr* undo = mText.GetUndoMgr())
                undo->ClearUndoStacks();
    }
    if (pane)
        pane->Refresh();
}

// ---- edit log and selections ----

void SVSPTextCollabCommandDelegate::TextChanged(SVSPTextTokenPublisher* text, int position, int delta)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    if (controller->IsSequencer()) {
        const std::uint64_t writer = mRemoteState ? mRemoteState->originatorId : controller->GetMyUserId();
        mEditLog.push_back({{position, position, false}, delta, -1, writer});
        mKnownSequence = mEditLog.size();
    }
    std::uint64_t leaveAlone = 0;
    if (mRemoteState && mRemoteState->name == kRemoteCommandBeginEditDualDialogue)
        leaveAlone = mRemoteState->originatorId;
    const std::uint64_t me = controller->GetMyUserId();
    for (const auto& [id, user] : controller->GetUsers()) {
        if (id == me || id == leaveAlone)
            continue;
        const Range selection = FromSelection(controller->GetUserSelection(kControlLock, id));
        if (!sv::collab::IsUnresolved(selection))
            controller->SetUserSelection(kControlLock, id, ToSelection(sv::collab::ShiftCollabRange(selection, position, delta)));
    }
    SVSPTextCommandDelegate::TextChanged(text, position, delta);
}

void SVSPTextCollabCommandDelegate::NoteWriterRange(SVSPTextTokenPublisher*, const Range& range, int caret,
                                                    const std::string& writer)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    // The writer is named as the text's writer list names it: by the writer's name; the session
    // user is the one whose writer that is.
    std::uint64_t userId = 0;
    for (const auto& [id, user] : controller->GetUsers())
        if (user && (user->name == writer || (!user->writerId.empty() && user->writerId == writer))) {
            userId = id;
            break;
        }
    if (userId == 0) {
        const SVWriter originator = GetOriginatorWriter();
        if (mRemoteState && !originator.GetID().empty() && originator.GetName() == writer)
            userId = mRemoteState->originatorId;
    }
    if (userId == 0)
        return;
    if (controller->IsSequencer()) {
        mEditLog.push_back({range, 0, caret, userId});
        mKnownSequence = mEditLog.size();
    }
    controller->SetUserSelection(kControlLock, userId, {caret, caret, false});
}

void SVSPTextCollabCommandDelegate::SelectionChanged(SVSPTextTokenPublisher* text)
{
    if (mRemoteState)
        return;
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    const Range selection = text->GetPublisherText().GetRange(sv::textinterface::range::SELECTION);
    controller->SetUserSelection(kControlLock, controller->GetMyUserId(), ToSelection(selection));
}

SVGenericRange<int> SVSPTextCollabCommandDelegate::AdjustRemoteRange(const Range& range) const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller || !controller->IsSequencer() || mKnownSequence > mEditLog.size())
        return range;
    std::optional<std::uint64_t> sender;
    if (mRemoteState)
        sender = mRemoteState->senderId;
    return sv::collab::MapOverEditLog(mEditLog, static_cast<std::size_t>(mKnownSequence), range, sender);
}

void SVSPTextCollabCommandDelegate::ApplyOwnSelection()
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    const Range stored = GetDirectSelectionRange();
    if (sv::collab::IsUnresolved(stored))
        return;
    const std::uint32_t lockId = mRemoteState && mRemoteState->lockId ? *mRemoteState->lockId : kControlLock;
    const int length = mText.GetTextSize();
    const Range kept{std::clamp(stored.start, 0, length), std::clamp(stored.end, 0, length), false};
    if (SVTextDisplay* pane = GetLockDisplay(lockId)) {
        mRemoteState.reset();
        pane->SetSelection(SVRangeSpec(kept.start, kept.end), false);
    } else {
        // A writer without a pane keeps its selection in the text.
        mText.SetSelection(SVRangeSpec(kept.start, kept.end), false);
    }
    controller->SetUserSelection(lockId, controller->GetMyUserId(), ToSelection(kept));
}

// ---- session ----

void SVSPTextCollabCommandDelegate::PrepareSession(int kind)
{
    if (kind == 0 || kind == 2)
        TrackUsageEvent("CHost");
    else if (kind == 1 || kind == 3)
        TrackUsageEvent("CJoin");
    mKnownSequence = 0;
    mEditLog.clear();
    mRemoteUndoScopes.clear();
    mNoteLockWriters.clear();
    mHostCommandSeen = false;
    mUnanswered.clear();
    mUnansweredReported = false;
    // A joining writer's correction from the Spelling panel runs when the host relays it: the
    // walk waits for that "SetText" before it checks on.
    SVSpellCheckDialog::SetSessionAllowsContinuing(kind != 1 && kind != 3);
}

void SVSPTextCollabCommandDelegate::DidStartSession()
{
    if (!mSavedCommandDelegate) {
        mSavedCommandDelegate = mText.GetCommandDelegate();
        if (!mSavedCommandDelegate)
            mSavedCommandDelegate = &mText.GetLocalCommandDelegate();
        if (SVChangeTracker* tracker = mText.GetChangeTracker()) {
            SVWriterManager& writers = tracker->GetWriterManager();
            writers.SetDelegate(mWriterManagerDelegate);
            // The session's writers, in the host's order, on every copy.
            if (const std::shared_ptr<SVCollabController> controller = GetController())
                for (const SVWriter& writer : controller->GetWriters())
                    writers.AddWriter(writer);
        }
        mText.SetCommandDelegate(this);
    }
    // Leaves no current token and no edit in progress.
    sv::sptext::PlainToken token(&mText, "temp", false);
    token.TryAcquire();
}

void SVSPTextCollabCommandDelegate::WillEndSession()
{
    mRemoteUndoScopes.clear();
    mNoteLockWriters.clear();
    if (mMousePaused)
        ReleaseOutgoingCommands();
    SVSpellCheckDialog::SetSessionAllowsContinuing(true);
    if (!mSavedCommandDelegate)
        return;
    RemoveCaretHook();
    if (mSavedMouseListener) {
        mText.SetMouseListener(mSavedMouseListener);
        mSavedMouseListener.reset();
    }
    if (mText.GetCommandDelegate() == this)
        mText.SetCommandDelegate(mSavedCommandDelegate);
    mSavedCommandDelegate = nullptr;
    if (SVChangeTracker* tracker = mText.GetChangeTracker())
        tracker->GetWriterManager().SetDelegate({});
}

void SVSPTextCollabCommandDelegate::DidShareDocument()
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller || !controller->IsSequencer())
        return;
    // Sent as it is: the sharing is not over yet, so no grant would send it. It tells every
    // guest the sequence its copy reflects, and every copy empties its undo stacks here.
    SetDirectSelectionRange(mText.GetRange(sv::textinterface::range::SELECTION));
    const Range selection = GetDirectSelectionRange();
    if (SVUndoMgr* undo = mText.GetUndoMgr())
        undo->ClearUndoStacks();
    sv::sptext::SelectionToken token(nullptr, kRemoteCommandDirectSelectionChanged, true, selection);
    Send(token, selection, controller->GetMyUserId(), mEditLog.size(), true, controller->GetMyUserId(), controller);
}

void SVSPTextCollabCommandDelegate::UserDidLeave(std::uint64_t userId)
{
    CloseUndoScope(userId);
    const std::string writerId = GetUserWriter(userId).GetID();
    std::erase_if(mNoteLockWriters, [&writerId](const auto& entry) { return entry.second == writerId; });
}

void SVSPTextCollabCommandDelegate::CloseUndoScope(std::uint64_t originator) { mRemoteUndoScopes.erase(originator); }

SVTextDisplay* SVSPTextCollabCommandDelegate::GetLockDisplay(std::uint32_t lockId) const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return nullptr;
    const SVCollabLock* lock = controller->FindLock(static_cast<int>(lockId));
    return lock ? lock->textPane : nullptr;
}

SVWriter SVSPTextCollabCommandDelegate::GetUserWriter(std::uint64_t userId) const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return {};
    if (userId == controller->GetMyUserId()) {
        const std::string id = controller->GetMyWriterId();
        return id.empty() ? SVWriter() : SVWriter(controller->GetMyUserName(), controller->GetMyUserColor(), id);
    }
    const auto& users = controller->GetUsers();
    const auto found = users.find(userId);
    if (found == users.end() || !found->second || found->second->writerId.empty())
        return {};
    const SVSessionUser& user = *found->second;
    return SVWriter(user.name, user.colour ? *user.colour : SVColor(), user.writerId);
}

SVWriter SVSPTextCollabCommandDelegate::GetOriginatorWriter() const
{
    if (!mRemoteState)
        return {};
    return GetUserWriter(mRemoteState->originatorId);
}

std::int16_t SVSPTextCollabCommandDelegate::WriterNumberOf(std::uint64_t userId) const
{
    SVChangeTracker* tracker = mText.GetChangeTracker();
    const SVWriter writer = GetUserWriter(userId);
    if (!tracker || writer.GetID().empty())
        return -1;
    SVWriterManager& writers = tracker->GetWriterManager();
    // Every copy adds a missing writer at the same command, so the numbers agree.
    if (writers.FindWriterNumber(writer.GetID()) < 0)
        writers.AddWriter(writer);
    return writers.FindWriterNumber(writer.GetID());
}

std::int16_t SVSPTextCollabCommandDelegate::GetOriginatorWriterIndex() const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return -1;
    // Outside a replay the local writer's session identity stands, as it does on the other copies.
    return WriterNumberOf(mRemoteState ? mRemoteState->originatorId : controller->GetMyUserId());
}

// ---- mouse ----

void SVSPTextCollabCommandDelegate::HoldOutgoingCommands()
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    controller->PausePacketProcessing();
    mMousePaused = true;
    mMousePausedAt = SVMonotonicClock::GetNow();
    // A release that never comes (a modal alert took the press, the grab was lost) ends the
    // pause after its time limit.
    mPauseLimit.reset();
    if (!mPauseLimitFunction) {
        mPauseLimitFunction = std::make_unique<SVPeriodicFunction>();
        mPauseLimitFunction->SetFunction([this] {
            IsMousePauseOn();
            return false;
        });
    }
    mPauseLimitFunction->SetEnabled(true);
    if (const auto& factory = SVPeriodicActionFactory::GetInstance())
        mPauseLimit = factory->CreateOneShotInvoker(mPauseLimitFunction.get(), kMousePauseMs + 50);
}

void SVSPTextCollabCommandDelegate::ReleaseOutgoingCommands()
{
    // Only a pause of this delegate's ends here: a release after the time limit ended it, or a
    // cancelled grab followed by focus loss, resumes nothing the controller paused for itself.
    if (!mMousePaused)
        return;
    mMousePaused = false;
    if (const std::shared_ptr<SVCollabController> controller = GetController())
        controller->ResumePacketProcessing();
}

bool SVSPTextCollabCommandDelegate::IsMousePauseOn()
{
    if (mMousePaused && SVMonotonicClock::GetNow() - mMousePausedAt > std::chrono::milliseconds(kMousePauseMs))
        ReleaseOutgoingCommands();
    return mMousePaused;
}

void SVSPTextCollabCommandDelegate::DidDrawLines(SVSPTextTokenPublisher* text, const Range& lines,
                                                 const SVGenericRect<int>& box, SVGraphics& graphics)
{
    SVSPTextCommandDelegate::DidDrawLines(text, lines, box, graphics);
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller || !mCaretPainter || !controller->IsInSession())
        return;
    const std::uint64_t me = controller->GetMyUserId();
    for (const auto& [id, user] : controller->GetUsers()) {
        if (id == me || !user)
            continue;
        const Range selection = FromSelection(controller->GetUserSelection(kControlLock, id));
        if (sv::collab::IsUnresolved(selection))
            continue;
        // The offsets come from another writer: the caret stands at the selection's end, kept
        // inside the text, and that end both chooses the drawn row and places the caret.
        const int end = std::clamp(selection.end, 0, mText.GetTextSize());
        if (end < lines.start || end > lines.end)
            continue;
        mCaretPainter(graphics, mText, end, user->colour ? *user->colour : SVColor());
    }
}

void SVSPTextCollabCommandDelegate::TextWillBeDestroyed(SVSPTextTokenPublisher*)
{
    if (mMousePaused)
        ReleaseOutgoingCommands();
    // The open undo steps close while their text still lives; nothing reaches it afterwards.
    mRemoteUndoScopes.clear();
    // The engine record goes with the text, its hooks with it.
    mSavedCaretHook = nullptr;
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller || !controller->IsInSession())
        return;
    SVMemObject block(64);
    {
        SVOStream stream(block);
        stream.WriteString(controller->GetMyUserName());
        stream.WriteBool(controller->IsLockOwner(kControlLock));
    }
    const std::string payload(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    mSavedCommandDelegate = nullptr;
    controller->GetContext().PostToMain([weak = mController, payload] {
        // One leaving per writer: a session board going at the same time may have ended it.
        if (const std::shared_ptr<SVCollabController> alive = weak.lock(); alive && alive->IsInSession())
            alive->HandlePacket(SVCollabPacket(SVCollabPacketTypes::kDisconnect, payload, 2));
    });
}

void SVSPTextCollabCommandDelegate::TextActivated(SVSPTextTokenPublisher*)
{
    if (!IsAttached())
        return;
    InstallCaretHook();
    // A writer with a pane on the session's text holds the incoming commands while its mouse
    // button is down in it. The pane puts its own listener back when it attaches to the text
    // again, so the session's goes in again then.
    if (!GetLockDisplay(kControlLock))
        return;
    const std::shared_ptr<SVMouseListener> current = mText.GetMouseListener();
    if (dynamic_cast<SVCollabGalleyMouseListener*>(current.get()))
        return;
    mSavedMouseListener = current ? current : std::make_shared<SVGalleyMouseListener>(mText);
    mText.SetMouseListener(std::make_shared<SVCollabGalleyMouseListener>(mText));
}

void SVSPTextCollabCommandDelegate::TextDeactivated(SVSPTextTokenPublisher*)
{
    if (mMousePaused)
        ReleaseOutgoingCommands();
}

// ---- caret ----

void SVSPTextCollabCommandDelegate::InstallCaretHook()
{
    if (mSavedCaretHook)
        return;
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref doc = mText.GetGalleyRef();
    gal_hook_table hooks{};
    gal_get_hooks(doc, &hooks);
    mSavedCaretHook = hooks.cursor && hooks.cursor != &SessionCaretHook ? hooks.cursor : &gal_cursor_proc;
    hooks.cursor = &SessionCaretHook;
    gal_set_hooks(doc, &hooks, false);
}

void SVSPTextCollabCommandDelegate::RemoveCaretHook()
{
    if (!mSavedCaretHook)
        return;
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref doc = mText.GetGalleyRef();
    gal_hook_table hooks{};
    gal_get_hooks(doc, &hooks);
    // A hook installed over the session's since (an image's resize) puts the session's back itself.
    if (hooks.cursor == &SessionCaretHook) {
        hooks.cursor = mSavedCaretHook;
        gal_set_hooks(doc, &hooks, false);
    }
    mSavedCaretHook = nullptr;
}

void SVSPTextCollabCommandDelegate::SessionCaretHook(galley_rec* doc, t_select* selection, std::int16_t verb)
{
    // Only into the text's own port: a caret drawn while the text draws elsewhere (a page
    // image, a print) would land in that drawing.
    if (!doc || !gal_is_port_set(doc->own_ref))
        return;
    auto* text = dynamic_cast<SVSPText*>(SVGalleyWrapper::GetHostWrapper(doc));
    auto* self = text ? dynamic_cast<SVSPTextCollabCommandDelegate*>(text->GetCommandDelegate()) : nullptr;
    const EngineCaretHook engine = self && self->mSavedCaretHook ? self->mSavedCaretHook : &gal_cursor_proc;
    if (self && self->mLocalCaretHook && verb != gal_cursor_compute)
        self->mLocalCaretHook(doc, selection, verb);
    else
        engine(doc, selection, verb);
}

bool SVSPTextCollabCommandDelegate::IsCaretSuppressed() const
{
    std::scoped_lock lock(mText.GetMutex());
    return (gal_locked<galley_rec>(mText.GetGalleyRef())->state & gal_state_no_cursor) != 0;
}

bool SVSPTextCollabCommandDelegate::IsSelectionInDualDialogue(SVSPTextTokenPublisher* text, const Range& dualDialogue,
                                                              const Range* selection)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return false;
    if (selection)
        return SVSPTextCommandDelegate::IsSelectionInDualDialogue(text, dualDialogue, selection);
    for (const auto& [id, user] : controller->GetUsers()) {
        const Range recorded = FromSelection(controller->GetUserSelection(kControlLock, id));
        if (sv::collab::IsUnresolved(recorded))
            continue;
        if (SVSPTextCommandDelegate::IsSelectionInDualDialogue(text, dualDialogue, &recorded))
            return true;
    }
    return false;
}

// ---- note locks ----

bool SVSPTextCollabCommandDelegate::LockScriptNote(SVSPTextTokenPublisher*, int noteId, const std::string& writerId)
{
    // This writer's own lock coming back: the note's dialog is shown for it.
    const SVScopeGuard shown([this, noteId] { PostDidShowNoteDialog(noteId); });
    sv::sptext::NoteLockToken token(&mText, kRemoteCommandLockScriptNote, true, noteId, writerId);
    if (!token.TryAcquire())
        return false;
    std::erase_if(mNoteLockWriters, [&writerId](const auto& entry) { return entry.second == writerId; });
    const std::shared_ptr<SVScriptNoteMgr> notes = mText.GetScriptNoteMgr();
    if (!notes || mNoteLockWriters.count(noteId) != 0)
        return false;
    mNoteLockWriters.emplace(noteId, writerId);
    // This copy's writer: its session identity, which is the program's current writer.
    const std::shared_ptr<SVCollabController> controller = GetController();
    const std::string mine = controller && !controller->GetMyWriterId().empty() ? controller->GetMyWriterId()
                                                                                : SVWriter::GetCurrentWriter().GetID();
    if (writerId != mine)
        return false;
    // The dialog showing the note, waiting for the lock, lets its writer edit now.
    if (const auto dialogs = std::dynamic_pointer_cast<SVScriptNoteDialogsMgr>(notes->GetDialogsHooks()))
        dialogs->RefreshDialogForNote(noteId);
    return true;
}

void SVSPTextCollabCommandDelegate::PostDidShowNoteDialog(int noteId) const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!mRemoteState || !controller || mRemoteState->originatorId != controller->GetMyUserId())
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Through every scope that blocks notices around the replay.
    const SVNotificationScope passes(centre, false);
    const SVDidShowScriptNoteDialogMessage message(noteId);
    centre.Dispatch(SVNotification(&message, &mText));
}

void SVSPTextCollabCommandDelegate::UnlockScriptNote(SVSPTextTokenPublisher*, int noteId, const std::string& writerId)
{
    const auto found = mNoteLockWriters.find(noteId);
    if (found == mNoteLockWriters.end() || found->second != writerId)
        return;
    sv::sptext::NoteLockToken token(&mText, kRemoteCommandUnlockScriptNote, true, noteId, writerId);
    if (token.TryAcquire())
        mNoteLockWriters.erase(noteId);
}

std::string SVSPTextCollabCommandDelegate::GetScriptNoteLockOwner(int noteId) const
{
    const auto found = mNoteLockWriters.find(noteId);
    if (found == mNoteLockWriters.end())
        return {};
    if (mRemoteState) {
        // The sequencer decided the replayed edit: a copy replaying it asks no lock again, and
        // the sequencer holds the originator to the locks of the others.
        const std::shared_ptr<SVCollabController> controller = GetController();
        if (!controller || !controller->IsSequencer() || found->second == GetOriginatorWriter().GetID())
            return {};
    }
    return found->second;
}

// ---- requests waiting ----

bool SVSPTextCollabCommandDelegate::CheckUnansweredRequests()
{
    if (mUnanswered.empty() || mUnansweredReported)
        return false;
    if (SVMonotonicClock::GetNow() - mUnanswered.front() < std::chrono::milliseconds(kRequestWaitMs))
        return false;
    mUnansweredReported = true;
    if (const std::shared_ptr<SVCollabController> controller = GetController())
        if (const auto& chat = controller->GetChatController())
            chat->ShowBroadcast("Some of your edits have not reached the host. Choose Refresh to get the host's copy "
                                "of the script.");
    return true;
}
