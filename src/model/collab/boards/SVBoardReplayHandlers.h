#pragma once

#include "core/kernel/SVUUID.h"

#include <cstdint>

class SVBoardCommandArgs;
class SVCollabController;
class SVDisplayBoard;
class SVDisplayBoardCollabCmdDelegate;
struct SVRemoteCommandState;

// The replay handlers of the board commands, by family: selection and items
// (SVBoardItemHandlers.cpp), list-item values and undo brackets (SVBoardListItemHandlers.cpp),
// the Arcway's lanes (SVBoardLaneHandlers.cpp). Each reads its arguments from the command being
// replayed, in the order the sender's token wrote them, and calls the board operation the sender
// called; that operation's own token is granted without being sent again.
class SVBoardReplayHandlers {
public:
    static void Install(SVDisplayBoardCollabCmdDelegate& delegate);

private:
    static void InstallItemHandlers(SVDisplayBoardCollabCmdDelegate& delegate);
    static void InstallListItemHandlers(SVDisplayBoardCollabCmdDelegate& delegate);
    static void InstallLaneHandlers(SVDisplayBoardCollabCmdDelegate& delegate);

    // What every handler works on: the command, its board and its arguments.
    struct Replay {
        SVDisplayBoardCollabCmdDelegate& delegate;
        SVRemoteCommandState& state;
        SVDisplayBoard& board;
        SVCollabController* controller;

        std::uint64_t Me() const;
        // The command came back to the writer who made it.
        bool Mine() const;
        bool AtSequencer() const;
        // The sequencer drops a request on an item another writer than its originator holds; it
        // is not relayed. False then.
        bool MayChange(const SVUUID& item) const;
        // The originator holds the item unless somebody does already.
        void LockForOriginator(const SVUUID& item) const;
        // The command is not relayed (nothing happened here).
        void Skip() const;
    };
    static Replay Current(SVDisplayBoardCollabCmdDelegate& delegate);
    static void PostSelectionChanged(SVDisplayBoardCollabCmdDelegate& delegate, const SVUUID& item, bool selected);
};
