#pragma once

#include "core/services/undo/SVUndoMgrDelegate.h"

#include <cstdint>

class SVDisplayBoard;
class SVSPText;

// The undo manager's delegate of the session document while a collaboration session runs. It
// tells the other writers where this writer's undo steps start and end, so that the commands in
// between make one step on every copy, and announces an Undo or a Redo of the script text before
// it runs: the script text's command delegate decides whether it runs here now (the sequencer)
// or is sent as a request and runs when its relay comes back (every other writer). Boards record
// no undo step during a session, and the end of a board's edit empties the history of the whole
// document on every copy (each copy ends the same board edit). Main thread only.
class SVScrivoraCollabUndoMgrDelegate : public SVUndoMgrDelegate {
public:
    enum OwnerKind : std::uint8_t { kNoOwner = 0, kTextOwner = 1, kBoardOwner = 2 };

    // The experiment that would let boards record undo steps in a session. Its value never
    // changes: the stored value is dropped once and the default answered, and the default is not
    // the enabling value, so boards never record undo during a session.
    static constexpr char kBoardUndoKey[] = "collab.plotwall.undo";
    static constexpr char kBoardUndoDefault[] = "1066070398973814626";
    static constexpr char kBoardUndoEnabled[] = "14862540134877178448";
    static constexpr bool kBoardsRecordUndo = false;

    static OwnerKind GetOwnerKind(SVUndoable* owner);

    bool CanRecord(SVUndoMgr& manager, SVUndoable* undoable) override;
    void DidBeginRecording(SVUndoMgr& manager, int actionID, bool merge, SVUndoable* undoable) override;
    bool CanEndRecording(SVUndoMgr& manager, SVUndoable* undoable) override;
    // The undo (redo) of the script text goes ahead here only when its "Undo" ("Redo") is
    // granted; a refused one was sent to the sequencer and runs when the relay arrives. While a
    // command is replayed the undo belongs to that command and nothing is announced.
    bool CanUndo(SVUndoMgr& manager) override;
    bool CanRedo(SVUndoMgr& manager) override;

    // DidUndo and DidRedo stay the base's: the selection after an undo is each copy's own (the
    // replay gives every writer its selection back), and the others learn the undoing writer's
    // from its next "SelectionChanged". A "DirectSelectionChanged" from the sequencer is where
    // every copy empties its undo history, so sending one after an undo would lose every redo.

    void PushUndoable(SVUndoable* undoable) override;
    void PopUndoable() override;
    OwnerKind GetOwnerKindOfTop() const { return mOwnerKind; }

private:
    // The script text whose commands the top owner stands for; null unless it is the text.
    SVSPText* GetOwnerText() const;
    bool Announce(const char* name);

    OwnerKind mOwnerKind = kNoOwner;
};
