#pragma once

#include "model/boards/SVDisplayBoardCmdDelegate.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

class SVBaseToken;
class SVCollabController;
class SVCollabPacket;
class SVDisplayBoard;
class SVDisplayData;
class SVScript;
class SVSPText;
class SVUndoRecordingScope;
struct SVCollabLock;
struct SVRemoteCommandState;

// The command delegate of the session document's Plotwall and Arcway while a collaboration
// session runs. Every board edit is ordered by the sequencer (the owner of lock 0, the host),
// as the script text's edits are: the sequencer runs its own edits at once and sends each one,
// once done, to every other writer; any other writer's edit is refused where it was made and
// sent to the sequencer as a request, which the sequencer replays and relays to everybody, the
// requester included, so that every copy applies the same board edits in the same order.
//
// The delegate keeps the item locks: which writer has which item selected or is changing it.
// An edit of an item another writer holds is refused where it is made, and the sequencer drops
// a request for one; a lock goes only with its own writer (its unselect, its departure, the
// sequencer's table). Items held by other writers are drawn in their writers' colours. Arriving
// board commands are replayed by name through a handler map. In a session a board edit records
// no undo step and empties the document's undo history on every copy at the same point of the
// order, so that a positional Undo undoes the same step everywhere. Main thread only.
class SVDisplayBoardCollabCmdDelegate : public SVDisplayBoardCmdDelegate {
public:
    using Handler = std::function<void()>;
    using HandlerMap = std::unordered_map<std::string, Handler>;
    using ItemLocks = std::unordered_map<SVUUID, std::uint64_t, SVUUIDHash>;

    explicit SVDisplayBoardCollabCmdDelegate(std::weak_ptr<SVCollabController> controller);
    ~SVDisplayBoardCollabCmdDelegate() override;

    // Empty once the controller has gone.
    std::shared_ptr<SVCollabController> GetController() const { return mController.lock(); }

    // --- Grants and sends ---
    bool AllowTokenRequest(SVDisplayBoard* board) override;
    bool IsLocalDelegate() const override { return false; }
    // Another writer holds the item: this writer may not change it.
    bool IsItemHeldByOther(const SVUUID& item) const;
    // Around multi-step changes (unselecting everything): the packets they make leave together.
    int BeginSelectionChange() override { return BeginSendHold() ? 1 : 0; }
    int EndSelectionChange() override { return EndSendHold() ? 1 : 0; }
    bool BeginSendHold();
    bool EndSendHold();

    // --- Replay ---
    // Replays an arriving board command that has a handler, taking the state; any other command
    // stays with the caller. A command from a writer that may not send it, addressing no board of
    // the session script, missing a required argument or asking for what may not be (an id in
    // use, an item another writer holds, a rectangle out of bounds) is dropped and reported once.
    void HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state);
    // A "command" packet on the session text's script: replayed when it is a board command with
    // a handler (true), else left alone (false).
    bool HandleCommandPacket(const SVCollabPacket& packet, SVSPText* text);
    // While another writer's command is replayed (the Arcway panel then skips its interface).
    bool IsReplayingOthersCommand() const;
    const SVRemoteCommandState* GetRemoteState() const { return mRemoteState.get(); }
    const HandlerMap& GetCommandHandlers() const { return mHandlers; }

    // --- Session ---
    // Attaches the delegate to the session document's Plotwall and Arcway (the lock record is
    // lock 0's). A joining writer's boards lose the selection they were shared with first.
    void DidStartSession(const SVCollabLock& lock);
    // Gives the boards their own delegates back and forgets every lock.
    void DidEndSession();
    bool IsAttached() const { return !mSavedDelegates.empty(); }
    // The sequencer tells a newly joined writer which writer holds which item.
    void SendSelectionsToUser(std::uint64_t userId);
    // A writer left: its items are free again, and an undo step it left open is closed.
    void ReleaseUserLocks(std::uint64_t userId);
    // An item lock that lasts as long as the guard (none when the item is locked already).
    SVScopeGuard ScopeLockItem(const SVUUID& item, std::uint64_t userId);
    const ItemLocks& GetItemLocks() const { return mItemLocks; }
    // The writer holding the item: its lock, else this writer for an item selected here, else 0.
    std::uint64_t GetLockHolder(const SVUUID& item) const;

    // --- Boards ---
    // Called as a board goes (from its destructor): the board is skipped from now on, and the
    // first board of the session to go while the session is active ends this writer's session
    // with one "disconn", posted to the main thread so that nothing being destroyed is reached.
    void DetachBoard(SVDisplayBoard& board) override;
    void BoardWillClose(SVDisplayBoard& board);
    // The board becomes the owner of the document's undo history: a history the session's undo
    // delegate does not let the board record into is emptied.
    void ResetBoardUndo(SVDisplayBoard& board);
    // The session document's board of the kind (1 the Plotwall, 0 the Arcway); null without one.
    std::shared_ptr<SVDisplayBoard> GetSessionBoard(std::uint8_t kind) const;

    // Commands dropped since the delegate was made, and the distinct reasons reported.
    int GetDroppedCount() const { return mDropped; }
    const std::set<std::string>& GetReportedDrops() const { return mReportedDrops; }

    // The colour an item of a board is outlined in: this writer's own for an item selected here,
    // the holder's for an item another writer holds, else the item's own.
    SVColor ItemColour(const SVDisplayData& item) const;

private:
    friend class SVBoardReplayHandlers;

    struct Attached {
        std::weak_ptr<SVDisplayBoard> board;
        SVDisplayBoardCmdDelegate* saved = nullptr;
    };

    void InitializeCommandHandlers();
    void Register(const std::string& name, Handler handler);
    void AttachToBoard(const std::shared_ptr<SVDisplayBoard>& board);
    void DetachFromBoard(const SVUUID& id);
    bool PassesSenderChecks(const SVRemoteCommandState& state, const SVCollabController& controller) const;
    void Drop(const std::string& reason);
    // Sends a board command: the token's name and arguments (with what a paste adds), written
    // by the user id, to everybody (destination 2) or to the sequencer only (3).
    void Send(const std::string& name, const std::string& arguments, std::uint64_t userId, int destination,
              std::uint64_t sequencer, SVCollabController& controller);
    // While the session text's delegate runs a published edit or replays one.
    bool IsInsideTextEdit() const;
    // The token's arguments as they travel (the board's id first), with the offsets of a paste.
    std::string ArgumentsOf(const SVBaseToken& token, SVDisplayBoard& board) const;
    // The item a board edit's token addresses; nil for a token of no single item.
    static SVUUID ItemOfToken(const std::string& name, const std::string& arguments);
    // Relays a replayed request to every writer under its originator's id.
    void Relay(SVCollabController& controller);
    // The edits that empty the undo history on every copy once applied.
    static bool ClearsUndoHistory(const std::string& name);
    void ClearUndoHistory(SVDisplayBoard& board) const;
    // Every item of the board told of this delegate's lock answers, or of none.
    void InstallItemStatus(SVDisplayBoard& board, bool session);
    void RedisplayItem(SVDisplayBoard& board, const SVUUID& id) const;

    std::unique_ptr<SVRemoteCommandState> mRemoteState;
    std::weak_ptr<SVCollabController> mController;
    // One open undo step per writer whose board bracket was replayed.
    std::map<std::uint64_t, std::unique_ptr<SVUndoRecordingScope>> mRemoteUndoScopes;
    HandlerMap mHandlers;
    std::unordered_map<SVUUID, Attached, SVUUIDHash> mSavedDelegates;
    ItemLocks mItemLocks;
    // What the sequencer relays in place of the request's own arguments (a paste relays the
    // ids and offsets it used); empty: the request's arguments.
    std::string mRelayArguments;
    bool mRelayDropped = false;
    // Set once this writer's leaving was posted for the session.
    bool mDisconnectPosted = false;
    int mDropped = 0;
    std::set<std::string> mReportedDrops;
};
