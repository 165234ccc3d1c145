#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/undo/SVUndoObject.h"
#include "model/galleytext/undo/SVGalleyUndoTextRef.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class SVGalleyText;
class SVGalleyUndoAtom;

// The undo step of a change of a text: an undo type (the action id) and the atoms that hold the
// engine's undo records of the change, oldest first.
//
// While the step records, each change code the text reports (Notify; the codes and their data
// are in model/galleytext/text/SVGalleyUndoCodes.h) goes to the newest atom when that atom takes
// it, else to a new atom; a format change right after a formats record of the step records
// nothing more, as undoing that record already puts back every format. Typing steps (action ids
// 1, 2 and 4) merge: a further key of the same kind at the caret where the step's typing record
// ends joins the step, so typing "abc" at one place is one step and moving the caret starts a new
// one.
//
// Performing the step makes the inverse step (the text's CreateUndo with the same type), undoes
// the atoms newest first into it (or runs the perform callback instead, when one is set), copies
// the flag and tells the text's observers. When an atom cannot be undone, the atoms this step
// already undid are done again, so that the text is as it was before the undo, the step keeps
// every record, and the failure (SVGalleyUndoFailure) passes on to the undo manager.
class SVGalleyUndo : public SVUndoObject {
public:
    using Atoms = std::vector<std::shared_ptr<SVUndoObject>>;

    SVGalleyUndo(int type, SVGalleyText& text);
    ~SVGalleyUndo() override;

    int GetType() const { return mType; }
    // The text, or null once it is gone.
    SVGalleyText* GetText() const { return mText.Find(); }

    std::unique_ptr<SVUndoObject> Perform() override;
    // "Typing" for the typing verbs (typing, delete, forward delete); none for the other steps.
    std::string GetName() const override;
    // The perform callback when one is set; else the text undo into the inverse, which must be
    // an SVGalleyUndo (std::invalid_argument otherwise).
    void Apply(SVUndoObject& inverse) override;
    // Undoes the atoms newest first and appends their inverse atoms to the inverse step, in the
    // order they were undone.
    virtual void PerformTextUndo(SVGalleyUndo& inverse);
    void Notify(int code, void* data) override;
    // No atom holds a record and no perform callback is set.
    bool IsEmpty() const override;
    // A typing key (action 1, 2 or 4) on this step's text where the newest atom's typing record
    // of that kind ends.
    bool CanMerge(int actionID, SVUndoable* undoable) const override;

    const Atoms& GetAtoms() const { return mAtoms; }
    void AddAtom(std::shared_ptr<SVUndoObject> atom);
    // Adds, for every dual dialogue (embedded kind 3) in the range of the step's text, an atom
    // holding the object's record as it is now; undoing the atom puts that record back, and its
    // inverse holds the record as it was then. The atoms are undone in order with the engine's,
    // so a caller prepares them before it changes a record the engine does not record.
    // (Defined with the dual-dialogue editing, model/scripttext/ddedit.)
    void PrepareDualDialogueUndoFunctors(const SVGenericRange<int>& range);
    // The same on the step the text's undo manager records now; nothing when none records or the
    // step is no text step.
    static void PrepareDualDialogueUndoFunctors(SVGalleyText& text, const SVGenericRange<int>& range);
    // Replaces the step's atoms (an inverse step taking the atoms its original collected).
    void ReplaceAtoms(Atoms atoms) { mAtoms = std::move(atoms); }
    // The flag the board text control sets on the newest step when it applies its value.
    std::uint8_t GetFlag() const { return mFlag; }
    void SetFlag(std::uint8_t flag) { mFlag = flag; }

protected:
    SVGalleyText& RequireText() const { return mText.Get(); }
    // The notifications after performing: "Selection Changed", "Text Changed", the change noted,
    // "Undo Occurred", "Check to see if max scroll changed" (a view brings the selection into
    // view on "Undo Occurred").
    virtual void DidPerform(SVGalleyText& text);

private:
    bool HasPerformCallback() const { return !SVUndoObject::IsEmpty(); }
    // The atom that takes the code: the newest when it takes it, else a new one.
    SVUndoObject& AtomFor(int code, const void* data);
    // Whether the newest atom holding a record is a formats record of this step's text.
    bool EndsInFormatsRecord() const;

    int mType;
    SVGalleyUndoTextRef mText;
    Atoms mAtoms;
    std::uint8_t mFlag = 0;
};
