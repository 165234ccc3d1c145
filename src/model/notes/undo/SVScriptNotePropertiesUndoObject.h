#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/documents/SVWriter.h"
#include "model/notes/SVScriptNote.h"
#include "model/script/SVScriptUndo.h"

#include <cstdint>
#include <memory>

class SVSPText;
class SVScriptNoteMgr;
class SVScriptNoteUndoDialogs;

// The base of the undo steps of script notes. A step knows its note by ID and finds it through
// the script's text and that text's note manager; the steps change the note model directly, with
// no delegate token, so the text's command delegate is never asked. A note step is never empty
// and never takes a later recording into itself.
//
// The property steps (title, body, colour, type) capture the note's value, last writer and
// modification time when handed their own data kind with the note's ID; performing one captures
// the present state into the step that takes it back, then writes the captured state into the
// note and tells the dialogs hook.
class SVScriptNotePropertiesUndoObject : public SVScriptUndo {
public:
    using Dialogs = std::weak_ptr<SVScriptNoteUndoDialogs>;
    using Range = SVGenericRange<int>;
    using Time = SVScriptNote::Time;

    // An anchor or dual-dialogue range that was not resolved.
    static constexpr Range kUnresolved{0x7fffffff, 0, false};

    SVScriptNotePropertiesUndoObject(int kind, SVScript& script, Dialogs dialogs);
    ~SVScriptNotePropertiesUndoObject() override;

    // The property step's algorithm; the insert, delete and anchor steps have their own.
    std::unique_ptr<SVUndoObject> Perform() override;
    bool IsEmpty() const override { return false; }
    bool CanMerge(int /*actionID*/, SVUndoable* /*undoable*/) const override { return false; }

    int GetNoteID() const { return mNoteID; }
    void SetNoteID(int id) { mNoteID = id; }
    int GetSecondNumber() const { return mSecondNumber; }
    void SetSecondNumber(int value) { mSecondNumber = value; }
    const Time& GetModified() const { return mModified; }
    const SVWriter& GetWriter() const { return mWriter; }
    const Dialogs& GetDialogs() const { return mDialogs; }

protected:
    // The script's text and its note manager; null when either is missing.
    SVSPText* GetText() const;
    SVScriptNoteMgr* GetNoteMgr() const;
    std::shared_ptr<SVScriptNote> FindNote(int id) const;
    // The range of the note's run; unresolved when it has none.
    Range GetAnchor(int id) const;
    // The value, ID, last writer and modification time of the note of the ID, when it exists.
    void CaptureNote(int id);
    // A new step of the same class, kind, script and hook, not yet captured.
    virtual std::unique_ptr<SVScriptNotePropertiesUndoObject> MakeStep() const;
    virtual void CaptureValue(const SVScriptNote& /*note*/) {}
    // Writes the captured value into the note (no token, no undo, no writer stamp).
    virtual void ApplyValue(SVScriptNote& /*note*/) {}
    // Shows the popover, applies the value with the captured writer and time, announces the
    // change and tells the popover which kind was applied; nothing without text or manager.
    void Restore();
    // Whether the display manager's active pane is a script pane.
    static bool IsScriptPaneActive();
    // The active text pane's selection steps, when the display manager has one.
    static void SyncSelection();
    // Asks, without sender, that the note of the ID be selected (-1: none).
    static void PostSelectNote(int id);
    // Puts a note that a step took out back at the anchor: the very object it took when there is
    // one, so that the text's earlier steps, which keep the notes they saw, see it as the note
    // (a copy would leave them the object that later steps no longer change); else a copy.
    static void PutBackNote(SVScriptNoteMgr& manager, const SVScriptNote& note,
                            const std::shared_ptr<SVScriptNote>& object, const Range& anchor);

private:
    std::int32_t mNoteID = -1;
    std::int32_t mSecondNumber = -1;
    Time mModified;
    SVWriter mWriter;
    Dialogs mDialogs;
};
