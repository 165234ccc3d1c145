#pragma once

#include "core/services/notify/SVSubject.h"
#include "core/services/tokens/SVTokenCommandDelegate.h"

#include <memory>
#include <string>
#include <unordered_set>

class SVDisplayBoard;
class SVUndoable;
struct SVDisplayDataDelegate;

// Grants the tokens of a board's edits. Every board makes one of its own, which grants every token
// (outside a collaboration session every edit runs at once); a session's delegate takes its place
// through the board's setter, decides which tokens pass, sends them to the other writers and
// replays theirs, and puts the board's own delegate back when the session ends.
class SVDisplayBoardCmdDelegate : public SVSubject, public SVTokenCommandDelegate<SVDisplayBoard> {
public:
    SVDisplayBoardCmdDelegate();
    ~SVDisplayBoardCmdDelegate() override;

    // The names of the remote commands that belong to boards (29 of them).
    static const std::unordered_set<std::string>& GetBoardCommandNames();
    static bool IsBoardCommand(const std::string& name) { return GetBoardCommandNames().contains(name); }

    // True while the board's commands must not run (another writer holds it).
    virtual bool IsBoardLocked(SVDisplayBoard& board);
    // The undoable whose manager records the board's edits: the board's script's undo owner;
    // null without a script.
    virtual SVUndoable* GetUndoOwner(SVDisplayBoard& board);
    // The board is going away.
    virtual void DetachBoard(SVDisplayBoard& board);
    virtual bool IsLocalDelegate() const { return true; }
    // A resize drag ended.
    virtual void DidEndItemResize();
    // The board's view gained the focus.
    virtual void DidFocusBoard(SVDisplayBoard& board);
    // Around clearing a board's selection.
    virtual int BeginSelectionChange() { return 0; }
    virtual int EndSelectionChange() { return 0; }

    // What every item of a board gets a weak reference to (the lock state a session tells items);
    // none here.
    const std::shared_ptr<SVDisplayDataDelegate>& GetItemStatusSource() const { return mItemStatusSource; }

protected:
    void SetItemStatusSource(std::shared_ptr<SVDisplayDataDelegate> source) { mItemStatusSource = std::move(source); }

private:
    std::shared_ptr<SVDisplayDataDelegate> mItemStatusSource;
};
