#pragma once

#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <memory>

class SVGalleyUndoAttrStrsAtom;

// A script text undo step whose atoms are attributed-string snapshots (SVGalleyUndoAttrStrsAtom)
// instead of engine records: accepting and rejecting tracked changes use it. One atom collects the
// codes of one change (start, end, kind) and joins the step once it has captured its range.
// Performing undoes the atoms last first inside one update batch, with the text's edits kept out
// of the undo history and change tracking suspended (the captured state comes back as it was),
// and hands their inverses to the inverse step.
class SVGalleyUndoAttrStrs : public SVScrivoraGalleyUndo {
public:
    SVGalleyUndoAttrStrs(int type, SVSPText& text);
    ~SVGalleyUndoAttrStrs() override;

    std::unique_ptr<SVUndoObject> Perform() override;
    // The codes of the atom protocol (15 and below) go to the atom being filled, a new one when
    // none is; a format change given no start or end captures the whole text. Codes above 15 are
    // not the atoms'.
    void RecordChange(int code, void* data) override;
    // The atom being filled (null when none is).
    const SVGalleyUndoAttrStrsAtom* GetCurrentAtom() const { return mCurrentAtom.get(); }

private:
    std::shared_ptr<SVGalleyUndoAttrStrsAtom> mCurrentAtom;
    // Whether the atom being filled was given a start or an end.
    bool mRangeGiven = false;
};
