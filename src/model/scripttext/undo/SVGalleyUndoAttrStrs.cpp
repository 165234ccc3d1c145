/*
 * Gathers change codes into atoms and plays the atoms back in reverse. RecordChange fills one atom
 * at a time and adds it to the step once it is valid. Perform makes the inverse step, then runs
 * WillUndo, the atoms and DidUndo in that order, and gives the inverse the atoms it collected. The
 * reverse order matters because an atom's offsets fit the text as it stood before later atoms
 * changed it.
 */
#include "model/scripttext/undo/SVGalleyUndoAttrStrs.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "galley/records/gal_engine.h"
#include "model/scripttext/undo/SVGalleyUndoAttrStrsAtom.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/SVUnrecordedEditScope.h"
#include "model/scripttext/SVSPText.h"

#include <stdexcept>

namespace {

// The last code of the atom protocol.
constexpr int kLastAtomCode = 15;
// The engine's cursor verb that hides the caret.
constexpr int16_t kHideCaret = 4;

} // namespace

SVGalleyUndoAttrStrs::SVGalleyUndoAttrStrs(int type, SVSPText& text) : SVScrivoraGalleyUndo(type, text) {}

SVGalleyUndoAttrStrs::~SVGalleyUndoAttrStrs() = default;

void SVGalleyUndoAttrStrs::RecordChange(int code, void* data)
{
    if (code > kLastAtomCode)
        return;
    if (!mCurrentAtom) {
        mCurrentAtom = std::make_shared<SVGalleyUndoAttrStrsAtom>(code, RequireScriptText());
        mRangeGiven = false;
    }
    const bool rangeCode = code == SVGalleyUndoCodes::kRangeStart || code == SVGalleyUndoCodes::kRangeEnd ||
                           code == SVGalleyUndoCodes::kRangeStartAlt || code == SVGalleyUndoCodes::kRangeEndAlt;
    mRangeGiven = mRangeGiven || rangeCode;
    const bool formats = code == SVGalleyUndoAttrStrsAtom::kFormatsChanged || code == SVGalleyUndoAttrStrsAtom::kFormatsChangedBack;
    if (formats && !mRangeGiven) {
        // A format change that names no range may touch the whole text: the atom keeps it all.
        std::int64_t start = 0;
        std::int64_t end = RequireScriptText().GetTextSize();
        mCurrentAtom->Notify(SVGalleyUndoCodes::kRangeStart, &start);
        mCurrentAtom->Notify(SVGalleyUndoCodes::kRangeEnd, &end);
    }
    mCurrentAtom->Notify(code, data);
    // Start and end codes leave the atom invalid, so it stays current; the kind code sets its
    // range and completes it. Codes 5, 6 and 3 with offsets 10 and 20 give one atom over 10 to 20,
    // and the next code opens another.
    if (mCurrentAtom->IsValid()) {
        AddAtom(mCurrentAtom);
        mCurrentAtom.reset();
    }
}

std::unique_ptr<SVUndoObject> SVGalleyUndoAttrStrs::Perform()
{
    SVSPText& text = RequireScriptText();
    // Made before the text changes, because a script undo step takes its snapshot in its
    // constructor.
    std::unique_ptr<SVGalleyUndo> inverse = text.CreateUndo(GetType());
    if (!inverse)
        throw std::runtime_error("Undo object could not be created.");
    SVTextUpdateGuard batch(&text, 1);
    gal_draw_cursor(text.GetGalleyRef(), kHideCaret);
    // Has to precede the hand-over, or the after record could still be the one from the step's
    // creation. The two records go over swapped, since the inverse runs the other way.
    RefreshDualDialogueAfter();
    if (auto* scriptInverse = dynamic_cast<SVScrivoraGalleyUndo*>(inverse.get()))
        scriptInverse->SetDualDialogueRecords(GetAfterRecord(), GetBeforeRecord());
    WillUndo();
    Atoms inverses;
    try {
        const SVUnrecordedEditScope unrecorded(text);
        SVChangeTracker* tracker = text.GetChangeTracker();
        if (tracker)
            tracker->SetSuspended(true);
        // Ends with the try block, also when an atom throws, so the tracker is resumed before
        // DidUndo or CancelWillUndo runs.
        const SVScopeGuard resume([tracker] {
            if (tracker)
                tracker->SetSuspended(false);
        });
        // Every atom, last first: the attributed strings and the others the step was given (the
        // records of dual dialogues).
        for (auto it = GetAtoms().rbegin(); it != GetAtoms().rend(); ++it) {
            auto* atom = dynamic_cast<SVGalleyUndoAttrStrsAtom*>(it->get());
            if (atom && !atom->IsValid())
                continue;
            // Kept in the order performed: atoms A, B leave the inverses of B, A, and the redo's
            // reversed loop then plays A before B.
            if (std::shared_ptr<SVUndoObject> back = (*it)->Perform())
                inverses.push_back(std::move(back));
        }
    } catch (...) {
        // DidUndo is skipped on this path, so the exit guard that WillUndo may have set has to be
        // run here.
        CancelWillUndo();
        throw;
    }
    // Follows the atoms because it restores the snapshot and a paragraph format by offset, which
    // needs the text back in place.
    DidUndo();
    inverse->ReplaceAtoms(std::move(inverses));
    inverse->SetFlag(GetFlag());
    DidPerform(text);
    batch.End(1);
    return inverse;
}
