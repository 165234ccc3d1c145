/*
 * Carries board edits between the writers of a session: a local edit enters at AllowTokenRequest,
 * a received one at HandleCommandPacket. The owner of the control lock is the sequencer. It runs
 * its own edits and sends them once they are done, while another writer's edit is forwarded to it,
 * refused locally and made when the relayed command is replayed. While mRemoteState is set a
 * replay is running, and the tokens it raises are not sent again. mItemLocks maps items to the
 * writers holding them, and mSavedDelegates keeps each attached board's earlier command delegate
 * for the detach.
 */
#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"

#include "model/collab/boards/SVBoardReplayHandlers.h"
#include "model/collab/boards/SVPasteOffsets.h"
#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabControllerDelegate.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/collab/wire/SVCollabPacket.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVDisplayDataDelegate.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/tokens/SVBaseToken.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObjectMap.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The owner of this lock is the sequencer, and the object it locks is the session's document.
constexpr std::uint32_t kControlLock = 0;
constexpr std::uint8_t kPlotwallKind = 1;
constexpr std::uint8_t kArcwayKind = 0;
// Fills the range slot of the frames sent here; board commands address items, not a stretch of
// text.
const SVGenericRange<int> kNoRange{0x7fffffff, 0, false};

bool IsUndoBracket(const std::string& name)
{
    return name == kRemoteCommandDisplayBoardStartUndoRecording || name == kRemoteCommandDisplayBoardStopUndoRecording;
}

// The board commands whose first argument (after the board) is the item they change.
bool AddressesItem(const std::string& name)
{
    // A name missing here skips the lock check in AllowTokenRequest, so a new command that changes
    // one item has to be added here besides getting a handler.
    static const std::set<std::string> names = {"SelectItem",       "UnSelectItem",      "AddItem",
                                                "RemoveItem",       "SetItemRect",       "MoveItemRect",
                                                "SetListItemColor", "SetListItemString", "SetListItemScrap",
                                                "SetListItemPageGoal", "SetListItemDisplay"};
    return names.contains(name);
}

std::string BytesOf(const SVMemObject& block)
{
    // The size is passed explicitly because the block is binary and may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// The whole argument stream of a state, from its start.
std::string AllArguments(SVIStream& stream)
{
    // The handler may have left the stream anywhere, so the position is saved, the count taken
    // from 0, and the position put back afterwards.
    const int at = stream.GetPosition();
    stream.SetPosition(0);
    std::string bytes(static_cast<std::size_t>(stream.GetBytesLeft()), '\0');
    if (!bytes.empty())
        stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    stream.SetPosition(at);
    return bytes;
}

// What passes a replay's notification scope.
const SVNotificationCenter::NameSet& ReplayNotifications()
{
    static const SVNotificationCenter::NameSet names = {"Buffered Document was Paginated", "Document was Paginated",
                                                        "Outline View Size Changed",
                                                        "SVAttributeValueChangeNotification", "Did update ListItem"};
    return names;
}

// The paste token of a board: the clipboard block and the id map its read fills.
using PasteItemsToken =
    SVSubscriberDelegateToken<SVDisplayBoard, const SVMemObject&, const SVStreamObjectMap<SVUUID, SVUUID>&>;

} // namespace

// The status callbacks capture this. InstallItemStatus hands the one shared object to the items of
// attached boards, and DetachFromBoard takes it off them again.
SVDisplayBoardCollabCmdDelegate::SVDisplayBoardCollabCmdDelegate(std::weak_ptr<SVCollabController> controller)
    : mController(std::move(controller))
{
    mHandlers.max_load_factor(1.0f);
    mSavedDelegates.max_load_factor(1.0f);
    mItemLocks.max_load_factor(1.0f);
    InitializeCommandHandlers();
    auto status = std::make_shared<SVDisplayDataDelegate>();
    // Editing is refused only for another writer's lock, whereas isLocked below is true for any
    // entry, this writer's own included. Display data that is not an SVItem is editable and
    // unlocked.
    status->mayEdit = [this](const SVDisplayData& item) {
        const SVItem* shown = dynamic_cast<const SVItem*>(&item);
        return !shown || !IsItemHeldByOther(shown->GetID());
    };
    status->isLocked = [this](const SVDisplayData& item) {
        const SVItem* shown = dynamic_cast<const SVItem*>(&item);
        return shown && mItemLocks.contains(shown->GetID());
    };
    status->lockColor = [this](const SVDisplayData& item) { return ItemColour(item); };
    SetItemStatusSource(std::move(status));
}

SVDisplayBoardCollabCmdDelegate::~SVDisplayBoardCollabCmdDelegate()
{
    // Attached boards hold this object as their command delegate, so they must get their earlier
    // one back before it goes.
    if (IsAttached())
        DidEndSession();
    mRemoteUndoScopes.clear();
}

void SVDisplayBoardCollabCmdDelegate::Register(const std::string& name, Handler handler)
{
    // The first handler registered under a name stays; emplace ignores a second one.
    mHandlers.emplace(name, std::move(handler));
}

void SVDisplayBoardCollabCmdDelegate::InitializeCommandHandlers() { SVBoardReplayHandlers::Install(*this); }

// ---- locks and colours ----

std::uint64_t SVDisplayBoardCollabCmdDelegate::GetLockHolder(const SVUUID& item) const
{
    // The table comes first, so a recorded lock wins over a selection made on this copy.
    if (const auto lock = mItemLocks.find(item); lock != mItemLocks.end())
        return lock->second;
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return 0;
    // This writer's own selection need not be in the table, so an item selected on an attached
    // board counts as held by this writer. A result of 0 means that nobody holds it.
    for (const auto& [id, attached] : mSavedDelegates)
        if (const std::shared_ptr<SVDisplayBoard> board = attached.board.lock())
            if (const std::shared_ptr<SVItem> shown = board->FindItem(item); shown && shown->IsSelected())
                return controller->GetMyUserId();
    return 0;
}

// Consults the table only, since a selection on this copy is this writer's own. Without a
// controller nothing counts as held by others.
bool SVDisplayBoardCollabCmdDelegate::IsItemHeldByOther(const SVUUID& item) const
{
    const auto lock = mItemLocks.find(item);
    if (lock == mItemLocks.end())
        return false;
    const std::shared_ptr<SVCollabController> controller = GetController();
    return controller && lock->second != controller->GetMyUserId();
}

// Chooses in order: this writer's colour for an item selected here, the lock holder's colour, then
// the item's own background. A holder who is no longer among the users, or who has no colour,
// falls through to the background.
SVColor SVDisplayBoardCollabCmdDelegate::ItemColour(const SVDisplayData& item) const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    const SVItem* shown = dynamic_cast<const SVItem*>(&item);
    if (controller && shown) {
        if (shown->IsSelected())
            return controller->GetMyUserColor();
        if (const auto lock = mItemLocks.find(shown->GetID()); lock != mItemLocks.end()) {
            const auto& users = controller->GetUsers();
            if (const auto user = users.find(lock->second); user != users.end() && user->second && user->second->colour)
                return *user->second->colour;
        }
    }
    return item.GetBackgroundColor();
}

SVScopeGuard SVDisplayBoardCollabCmdDelegate::ScopeLockItem(const SVUUID& item, std::uint64_t userId)
{
    // An item already locked gets an empty guard; a full one would erase at its end an entry it
    // had not made.
    if (mItemLocks.contains(item))
        return SVScopeGuard();
    return SVScopeGuard([this, item, userId] { mItemLocks.emplace(item, userId); },
                        [this, item] { mItemLocks.erase(item); });
}

// Needs both a list item and a shown item under the id and otherwise does nothing, so callers may
// pass ids of items that have since left the board.
void SVDisplayBoardCollabCmdDelegate::RedisplayItem(SVDisplayBoard& board, const SVUUID& id) const
{
    if (const std::shared_ptr<SVListItem> item = board.FindListItem(id); item && board.FindItem(id))
        board.DidUpdateItem(*item, nullptr, false);
}

// Reaches only the items on the board at the time of the call. With session false it sets a null
// delegate, which removes the status source.
void SVDisplayBoardCollabCmdDelegate::InstallItemStatus(SVDisplayBoard& board, bool session)
{
    const std::shared_ptr<SVDisplayDataDelegate> none;
    for (const SVUUID& id : board.GetItemIDs())
        if (const std::shared_ptr<SVItem> shown = board.FindItem(id))
            shown->SetDelegate(session ? GetItemStatusSource() : none);
}

// ---- grants and sends ----

bool SVDisplayBoardCollabCmdDelegate::AllowTokenRequest(SVDisplayBoard* board)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    // Without a session controller or a board there is nobody to ask, and the edit is purely
    // local.
    if (!controller || !board)
        return true;
    // The host's edits before its document is ready, and those made during loading, build the
    // document itself. Both grants must come before the readiness test below, which would refuse
    // them.
    if (controller->GetContext().hostFlag.load() && !controller->IsDocumentReady())
        return true;
    if (controller->IsDocumentLoading())
        return true;
    if (!controller->IsDocumentReady())
        return false;
    // Without the control lock no sequencer is known, so nobody could order the edit and it is
    // refused.
    const SVCollabLock* lock = controller->FindLock(kControlLock);
    if (!lock)
        return false;
    const std::uint64_t me = controller->GetMyUserId();
    const std::uint64_t sequencerId = lock->owner;
    const bool sequencer = sequencerId == me;
    SVBaseToken* token = GetCurrentToken();
    if (!token)
        return true;
    const std::string name = token->GetName();
    // The Arcway lays its items out itself on every copy.
    if (name == kRemoteCommandSetItemRect && dynamic_cast<SVArcwayDisplayBoard*>(board))
        return true;
    // Everything an edit does inside it belongs to it and travels with it.
    if (IsPublishedEditInProgress())
        return true;
    // What no copy replays stays where it was made; the lock table goes to a joining writer
    // by itself, never as an edit.
    if (!mHandlers.contains(name) || name == kRemoteCommandUpdateDisplayBoardSelections)
        return true;
    // A bracket ends in one of three ways: the sequencer grants it, a copy in the middle of a
    // replay refuses it silently, and any other writer forwards it and refuses it locally, so that
    // it takes effect at the sequencer.
    if (IsUndoBracket(name)) {
        // The sequencer keeps the undo history of the board edits it orders; a bracket raised
        // while a command is replayed belongs to that command.
        if (sequencer)
            return true;
        if (mRemoteState)
            return false;
        Send(name, ArgumentsOf(*token, *board), me, 3, sequencerId, *controller);
        return false;
    }
    // A replayed command runs here; the sequencer relays it itself once it ran.
    if (mRemoteState)
        return true;
    // What a script-text edit does to a board belongs to that edit: it happens on every copy
    // that runs the edit (the sequencer, then each copy as it replays the edit) and travels with
    // it, not by itself.
    if (IsInsideTextEdit())
        return true;
    // The arguments as they stand now, where the item's lock or the forward to the sequencer
    // needs them; the sequencer's own edit sends those its completion finds.
    const bool addressesItem = AddressesItem(name);
    // Encoding is skipped only for a sequencer's edit that addresses no item, such as one on the
    // whole board.
    if (addressesItem || !sequencer) {
        const std::string arguments = ArgumentsOf(*token, *board);
        if (addressesItem) {
            // A nil id means that no item could be read from the arguments; the lock check is then
            // passed over.
            const SVUUID item = ItemOfToken(name, arguments);
            if (!item.is_nil() && IsItemHeldByOther(item))
                return false;
        }
        if (!sequencer) {
            // With writer 5 and sequencer 2 the frame names 5 as originator and goes to 2 alone.
            // Returning false keeps the change off this copy until the relay arrives.
            Send(name, arguments, me, 3, sequencerId, *controller);
            return false;
        }
    }
    // The count at grant time is the baseline: if it is 0 now and 1 at completion, the edit is
    // being left by an exception.
    const int uncaught = std::uncaught_exceptions();
    // The handler runs later, when the board may be gone, so it holds the board weakly. The
    // controller is held strongly and lives until then.
    std::weak_ptr<SVDisplayBoard> weakBoard = board->weak_from_this();
    token->SetCompletionHandler([this, weakBoard, me, uncaught, controller](SVBaseToken& done) {
        // An edit that failed is not sent.
        if (std::uncaught_exceptions() > uncaught)
            return;
        const std::shared_ptr<SVDisplayBoard> shown = weakBoard.lock();
        if (!shown)
            return;
        const std::string name = done.GetName();
        // The arguments are encoded again here because the edit can fill them while it runs, as a
        // paste does with its id map.
        Send(name, ArgumentsOf(done, *shown), me, 2, me, *controller);
        if (ClearsUndoHistory(name))
            ClearUndoHistory(*shown);
    });
    return true;
}

// Reaches the script text through the document under the control lock and asks its command
// delegate whether a replay or a published edit is under way. A missing link anywhere in that
// chain gives false.
bool SVDisplayBoardCollabCmdDelegate::IsInsideTextEdit() const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    auto* document = controller ? dynamic_cast<SVSPDocument*>(controller->GetLockedObject(kControlLock)) : nullptr;
    const std::shared_ptr<SVSPText> text = document ? document->GetScriptText() : nullptr;
    const auto* delegate = text ? dynamic_cast<const SVSPTextCollabCommandDelegate*>(text->GetCommandDelegate()) : nullptr;
    return delegate && (delegate->GetRemoteState() || delegate->IsPublishedEditInProgress());
}

// Encodes the token as a whole frame and decodes it again to cut out the argument bytes, so the
// range and the zero ids are mere fillers. A frame that does not decode gives an empty string.
std::string SVDisplayBoardCollabCmdDelegate::ArgumentsOf(const SVBaseToken& token, SVDisplayBoard& board) const
{
    std::optional<SVCollabCommandFrame> frame =
        SVCollabCommandFrame::Decode(SVCollabCommandFrame::Encode(kNoRange, 0, 0, token));
    if (!frame)
        return {};
    std::string arguments = std::move(frame->arguments);
    // A paste travels with the offsets it moves its items by where it is made.
    if (const auto* paste = dynamic_cast<const PasteItemsToken*>(&token)) {
        // The offsets are appended after the token's own arguments, so a reader takes them last.
        // The inner scope ends the stream before BytesOf reads the block.
        SVMemObject extra(64);
        {
            SVOStream out(extra);
            out.WriteObject(SVPasteOffsets(SVPasteOffsets::ForPaste(board, paste->GetArgument<0>())));
        }
        arguments += BytesOf(extra);
    }
    return arguments;
}

SVUUID SVDisplayBoardCollabCmdDelegate::ItemOfToken(const std::string&, const std::string& arguments)
{
    try {
        // The extra byte keeps the block's size above zero when there are no arguments.
        SVMemObject block(static_cast<int>(arguments.size()) + 1);
        if (!arguments.empty())
            block.Write(arguments.data(), static_cast<int>(arguments.size()));
        // Writing left the position at the end, so it goes back to the start for the reads. The
        // board id comes first and has to be read to get at the item id.
        block.SetPosition(0);
        SVIStream in(block);
        std::string boardId;
        std::string itemId;
        in.ReadString(boardId);
        in.ReadString(itemId);
        SVUUID item = SVUUID::Nil();
        SVUUID::FromString(itemId, item);
        return item;
    } catch (const SVException&) {
        // Damaged arguments count as naming no item instead of failing the token request.
        return SVUUID::Nil();
    }
}

void SVDisplayBoardCollabCmdDelegate::Send(const std::string& name, const std::string& arguments,
                                           std::uint64_t userId, int destination, std::uint64_t sequencer,
                                           SVCollabController& controller)
{
    // Nothing goes out while an exception is unwinding, whichever caller got here.
    if (std::uncaught_exceptions() > 0)
        return;
    // The user id in the frame is the originator of the command, which in a relay differs from the
    // writer sending the packet.
    SVCollabPacket packet(SVCollabPacketTypes::kCommand,
                          SVCollabCommandFrame::Encode(kNoRange, userId, 0, name, arguments), destination);
    // The sequencer argument matters only for destination 3; for other values it is ignored.
    if (destination == 3)
        packet.SetRecipients({sequencer});
    controller.SendOrHold(packet);
}

// Counterpart of EndSendHold: both act on the outgoing queue of the controller that Send hands its
// packets to. False also when there is no controller.
bool SVDisplayBoardCollabCmdDelegate::BeginSendHold()
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    return controller && controller->GetOutgoingQueue().Hold();
}

bool SVDisplayBoardCollabCmdDelegate::EndSendHold()
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    return controller && controller->GetOutgoingQueue().Release();
}

// A command clears the history unless it is named here, so a new command that must leave undo
// alone needs adding. The brackets have to be exempt: clearing after a stop would throw away the
// recording it had just closed.
bool SVDisplayBoardCollabCmdDelegate::ClearsUndoHistory(const std::string& name)
{
    return name != kRemoteCommandSelectItem && name != kRemoteCommandUnSelectItem &&
           name != kRemoteCommandUpdateDisplayBoardSelections && name != kRemoteCommandDisplayBoardAddImage &&
           !IsUndoBracket(name);
}

void SVDisplayBoardCollabCmdDelegate::ClearUndoHistory(SVDisplayBoard& board) const
{
    if (SVUndoMgr* undo = board.GetUndoMgr())
        undo->ClearUndoStacks();
}

void SVDisplayBoardCollabCmdDelegate::ResetBoardUndo(SVDisplayBoard& board)
{
    SVUndoMgr* undo = board.GetUndoMgr();
    SVUndoMgrDelegate* delegate = undo ? undo->GetTopDelegate() : nullptr;
    if (!delegate)
        return;
    // Whether the board can be recorded is asked while the old undoable is still on top; if it
    // cannot, the stacks are emptied.
    if (!delegate->CanRecord(*undo, &board))
        undo->ClearUndoStacks();
    // Popping before the push keeps the depth steady over repeated calls: one undoable is replaced
    // by one, and an empty stack gets its first.
    if (delegate->GetTopUndoable())
        delegate->PopUndoable();
    delegate->PushUndoable(&board);
}

// ---- replay ----

bool SVDisplayBoardCollabCmdDelegate::HandleCommandPacket(const SVCollabPacket& packet, SVSPText* text)
{
    // The state is passed on by reference, and HandleRemoteCommand empties it once it takes the
    // command.
    std::unique_ptr<SVRemoteCommandState> state = SVRemoteCommandState::FromPacket(packet, text);
    if (!state)
        return false;
    try {
        HandleRemoteCommand(state);
    } catch (const SVCollabCommandRejected& error) {
        Drop(error.what());
    } catch (const SVException& error) {
        Drop(std::string("a board command's arguments are damaged: ") + error.what());
    } catch (const std::domain_error& error) {
        Drop(std::string("a board cannot do what a command asks: ") + error.what());
    }
    // An empty state means the command was taken, even if it was then dropped or its handler
    // threw. One still held here is no board command or has no handler, and false tells the caller
    // so.
    return !state;
}

void SVDisplayBoardCollabCmdDelegate::Drop(const std::string& reason)
{
    // Every drop is counted, but a given reason is printed only once, so a stream of bad commands
    // does not flood the log.
    ++mDropped;
    if (mReportedDrops.insert(reason).second)
        std::cerr << "Collaboration: a remote board command was dropped (" << reason << ")" << std::endl;
}

// With sequencer 2, a request from 5 naming 5 passes there, and one from 5 naming 7 does not. On
// the other copies a packet from 2 naming 7 passes, and one sent by 7 directly does not.
bool SVDisplayBoardCollabCmdDelegate::PassesSenderChecks(const SVRemoteCommandState& state,
                                                         const SVCollabController& controller) const
{
    const SVCollabLock* lock = controller.FindLock(kControlLock);
    if (!lock)
        return false;
    if (lock->owner == controller.GetMyUserId()) {
        // The sequencer takes requests from known writers, each for itself only; the lock table
        // is its own to tell.
        if (state.name == kRemoteCommandUpdateDisplayBoardSelections)
            return false;
        return controller.GetUsers().count(state.senderId) != 0 && state.originatorId == state.senderId;
    }
    // Everybody else takes board commands from the sequencer alone and trusts the originator
    // its relays name.
    return state.senderId == lock->owner;
}

// False for this writer's own command coming back from the sequencer, although that is a replay
// too.
bool SVDisplayBoardCollabCmdDelegate::IsReplayingOthersCommand() const
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    return mRemoteState && controller && mRemoteState->originatorId != controller->GetMyUserId();
}

void SVDisplayBoardCollabCmdDelegate::HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state)
{
    // The early returns here and after the handler lookup leave the state with the caller, which
    // reports the command as not handled.
    if (!state || !IsBoardCommand(state->name))
        return;
    const auto handler = mHandlers.find(state->name);
    if (handler == mHandlers.end())
        return;
    // From here on the command counts as handled, whatever the checks below decide.
    std::unique_ptr<SVRemoteCommandState> taken = std::move(state);
    // Runs on every way out, exceptions included. A state left behind would make AllowTokenRequest
    // take the next local edit for part of a replay and not send it.
    const SVScopeGuard freeState([this] {
        mRemoteState.reset();
        mRelayArguments.clear();
        mRelayDropped = false;
    });
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return;
    if (!PassesSenderChecks(*taken, *controller)) {
        Drop("a board command came from a writer that may not send it");
        return;
    }
    auto* script = taken->text ? dynamic_cast<SVScript*>(taken->text->GetScript()) : nullptr;
    if (!script) {
        Drop("a board command arrived without a session script");
        return;
    }
    // Reading the board id moves the stream on, so the handler starts at the first argument after
    // it.
    const SVUUID boardId = [&] {
        SVCollabCommandArgs args(*taken->stream);
        SVUUID id = SVUUID::Nil();
        if (!SVUUID::FromString(args.String(), id))
            throw SVCollabCommandRejected("a board command names a board id that does not parse");
        return id;
    }();
    const std::shared_ptr<SVDisplayBoard> board = script->FindBoard(boardId);
    if (!board) {
        Drop("a board command names no board of the session script");
        return;
    }
    // The state is published only once its board is found, because the handlers dereference both
    // through Current. The local shared pointer keeps the board alive for the raw one stored here.
    mRemoteState = std::move(taken);
    mRemoteState->board = board.get();
    {
        // The scope covers the handler only; clearing the undo history and relaying happen after
        // it has closed.
        const SVNotificationScope scope(true, ReplayNotifications());
        handler->second();
    }
    // A skipped command changed nothing here, so it neither clears the history nor reaches the
    // other copies.
    if (mRelayDropped)
        return;
    const std::string& name = mRemoteState->name;
    if (ClearsUndoHistory(name))
        ClearUndoHistory(*board);
    // The relay comes after the handler, so a command whose replay threw is not passed on. The
    // sequencer's own edits were already sent by their completion handler.
    if (controller->IsSequencer() && mRemoteState->originatorId != controller->GetMyUserId())
        Relay(*controller);
}

void SVDisplayBoardCollabCmdDelegate::Relay(SVCollabController& controller)
{
    const SVRemoteCommandState& state = *mRemoteState;
    // Only the sequencer keeps board undo brackets, and only one writer is told the lock table.
    if (IsUndoBracket(state.name) || state.name == kRemoteCommandUpdateDisplayBoardSelections)
        return;
    // A handler may leave replacement arguments in mRelayArguments; otherwise the bytes received
    // are passed on unchanged, board id included.
    const std::string arguments = mRelayArguments.empty() ? AllArguments(*state.stream) : mRelayArguments;
    // The frame keeps the originator's id although the sequencer sends it, which is how a writer
    // recognises its own command in Mine.
    Send(state.name, arguments, state.originatorId, 2, controller.GetMyUserId(), controller);
}

// ---- session ----

std::shared_ptr<SVDisplayBoard> SVDisplayBoardCollabCmdDelegate::GetSessionBoard(std::uint8_t kind) const
{
    // Null when the controller, the session document or its script is absent, so callers have to
    // test the result.
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller)
        return nullptr;
    auto* document = dynamic_cast<SVSPDocument*>(controller->GetLockedObject(kControlLock));
    SVScript* script = document ? document->GetScript() : nullptr;
    return script ? script->GetBoard(kind, 0) : nullptr;
}

void SVDisplayBoardCollabCmdDelegate::AttachToBoard(const std::shared_ptr<SVDisplayBoard>& board)
{
    if (!board)
        return;
    // The earlier delegate is read before this one is installed. Attaching a board twice keeps the
    // first entry; saving again would record this object as its own predecessor, and the detach
    // would put it back.
    const auto [entry, added] = mSavedDelegates.emplace(board->GetID(), Attached{board, board->GetCommandDelegate()});
    if (added)
        board->SetCommandDelegate(this);
    // Done on a repeated attach too, which gives the status source to items added since.
    InstallItemStatus(*board, true);
    // A first token through the grant rules, as every later one goes.
    SVSubscriberDelegateToken<SVDisplayBoard> token(board.get(), "temp", false);
    token.TryAcquire();
}

void SVDisplayBoardCollabCmdDelegate::DidStartSession(const SVCollabLock& lock)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    // A new session may post its own leaving again; see BoardWillClose.
    mDisconnectPosted = false;
    const bool sequencer = controller && lock.owner == controller->GetMyUserId();
    for (const std::uint8_t kind : {kPlotwallKind, kArcwayKind}) {
        const std::shared_ptr<SVDisplayBoard> board = GetSessionBoard(kind);
        if (!board)
            continue;
        // A copy shared with the host's selection selects nothing of its own.
        if (!sequencer && !mSavedDelegates.contains(board->GetID()))
            board->UnSelectAll();
        AttachToBoard(board);
    }
    if (!sequencer)
        return;
    // The sequencer keeps its selection, and those items are redrawn because ItemColour now gives
    // them this writer's colour.
    if (const std::shared_ptr<SVDisplayBoard> plotwall = GetSessionBoard(kPlotwallKind))
        for (const SVUUID& id : plotwall->GetSelectedItemIDs(true))
            RedisplayItem(*plotwall, id);
}

void SVDisplayBoardCollabCmdDelegate::DetachFromBoard(const SVUUID& id)
{
    const auto entry = mSavedDelegates.find(id);
    if (entry == mSavedDelegates.end())
        return;
    // Copied before the erase, which destroys the map entry.
    const Attached attached = entry->second;
    mSavedDelegates.erase(entry);
    const std::shared_ptr<SVDisplayBoard> board = attached.board.lock();
    if (!board)
        return;
    // A delegate that somebody else has installed in the meantime is left in place.
    if (board->GetCommandDelegate() == this)
        board->SetCommandDelegate(attached.saved);
    // The status source goes first, so the redisplay below no longer finds session locks or
    // colours through it.
    InstallItemStatus(*board, false);
    for (const SVUUID& item : board->GetItemIDs())
        RedisplayItem(*board, item);
}

void SVDisplayBoardCollabCmdDelegate::DidEndSession()
{
    mItemLocks.clear();
    mRemoteUndoScopes.clear();
    // The ids are collected first because DetachFromBoard erases from the map this loop walks.
    std::vector<SVUUID> ids;
    for (const auto& [id, attached] : mSavedDelegates)
        ids.push_back(id);
    for (const SVUUID& id : ids)
        DetachFromBoard(id);
}

void SVDisplayBoardCollabCmdDelegate::SendSelectionsToUser(std::uint64_t userId)
{
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller || !controller->IsSequencer())
        return;
    const std::shared_ptr<SVDisplayBoard> plotwall = GetSessionBoard(kPlotwallKind);
    if (!plotwall)
        return;
    const std::uint64_t me = controller->GetMyUserId();
    // Starts from a copy of the locks and adds the sequencer's selection without overwriting. With
    // A locked by 5, and A and B selected by sequencer 2, the table reads A 5, B 2.
    std::map<SVUUID, unsigned long long> table(mItemLocks.begin(), mItemLocks.end());
    for (const SVUUID& id : plotwall->GetSelectedItemIDs(true))
        table.emplace(id, me);
    const SVStreamObjectMap<SVUUID, unsigned long long> written(table);
    // This token is never acquired; it only supplies the name and the arguments that Encode
    // writes.
    SVSubscriberDelegateToken<SVDisplayBoard, const SVStreamObjectMap<SVUUID, unsigned long long>&> token(
        plotwall.get(), kRemoteCommandUpdateDisplayBoardSelections, true, written);
    SVCollabPacket packet(SVCollabPacketTypes::kCommand, SVCollabCommandFrame::Encode(kNoRange, me, 0, token), 3);
    packet.SetRecipients({userId});
    controller->HandlePacket(packet);
}

void SVDisplayBoardCollabCmdDelegate::ReleaseUserLocks(std::uint64_t userId)
{
    mRemoteUndoScopes.erase(userId);
    const std::shared_ptr<SVDisplayBoard> plotwall = GetSessionBoard(kPlotwallKind);
    std::vector<SVUUID> released;
    // All of the writer's locks are erased before anything is redrawn, and this happens even when
    // there is no plotwall to redraw.
    for (auto lock = mItemLocks.begin(); lock != mItemLocks.end();) {
        if (lock->second == userId) {
            released.push_back(lock->first);
            lock = mItemLocks.erase(lock);
        } else {
            ++lock;
        }
    }
    if (!plotwall)
        return;
    for (const SVUUID& id : released)
        RedisplayItem(*plotwall, id);
    // Only the sequencer hears of every departure: it tells the others, in its order, as the
    // departed writer's own unselects.
    const std::shared_ptr<SVCollabController> controller = GetController();
    if (!controller || !controller->IsSequencer() || userId == controller->GetMyUserId())
        return;
    // If writer 5 leaves holding A and B, two unselects go out naming 5 as originator. The other
    // copies accept them because the sequencer is the sender. The board id is written before the
    // item id, the order ItemOfToken reads.
    for (const SVUUID& id : released) {
        SVMemObject block(96);
        {
            SVOStream out(block);
            out.WriteString(plotwall->GetID().ToString());
            out.WriteString(id.ToString());
        }
        Send(kRemoteCommandUnSelectItem, BytesOf(block), userId, 2, controller->GetMyUserId(), *controller);
    }
}

// ---- boards going ----

void SVDisplayBoardCollabCmdDelegate::DetachBoard(SVDisplayBoard& board) { BoardWillClose(board); }

void SVDisplayBoardCollabCmdDelegate::BoardWillClose(SVDisplayBoard& board)
{
    // The closing board is not reached again, whatever the session does next.
    const bool ours = mSavedDelegates.erase(board.GetID()) != 0;
    const std::shared_ptr<SVCollabController> controller = GetController();
    // Only an attached board in a running session announces a leaving, and mDisconnectPosted keeps
    // the second of two closing boards from announcing it again.
    if (!ours || !controller || mDisconnectPosted || !controller->IsInSession())
        return;
    SVCollabControllerDelegate* delegate = controller->GetDelegate();
    if (delegate && !delegate->IsSessionActive(*controller))
        return;
    mDisconnectPosted = true;
    SVMemObject block(64);
    {
        SVOStream stream(block);
        stream.WriteString(controller->GetMyUserName());
        // Tells the receivers whether the writer who leaves owned the control lock, and so was the
        // sequencer.
        stream.WriteBool(controller->IsLockOwner(kControlLock));
    }
    // The task gets its own copy of the bytes and a weak controller, not this object, so it can
    // still run after the delegate is gone.
    const std::string payload = BytesOf(block);
    // One leaving per writer: the script text going at the same time posts none once the
    // session has ended.
    controller->GetContext().PostToMain([weak = mController, payload] {
        // The session is checked again because it may have ended between the posting and the run.
        if (const std::shared_ptr<SVCollabController> alive = weak.lock(); alive && alive->IsInSession())
            alive->HandlePacket(SVCollabPacket(SVCollabPacketTypes::kDisconnect, payload, 2));
    });
}
