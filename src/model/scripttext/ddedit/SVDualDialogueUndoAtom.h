#pragma once

#include "core/services/undo/SVUndoObject.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/undo/SVGalleyUndoTextRef.h"

#include <cstdint>
#include <memory>
#include <vector>

class SVGalleyText;

// One dual dialogue's engine record as it was when an undo step prepared it: the bytes of its
// data block and the object's size. The engine records text changes but not a record's data, so
// a change of a dual dialogue's columns in place (accepting, rejecting, a tracked expansion)
// keeps it here. Undoing the atom finds the dual dialogue at its offset (the text is then as it
// was when the atom was made), puts the saved bytes and size back and lays the object out at
// that size; the inverse atom holds what it replaced.
class SVDualDialogueUndoAtom : public SVUndoObject {
public:
    // The record of the dual dialogue at the offset of the text; empty when none sits there.
    SVDualDialogueUndoAtom(SVGalleyText& text, int offset);
    std::unique_ptr<SVUndoObject> Perform() override;
    bool IsEmpty() const override { return !mSaved; }

    int GetOffset() const { return mOffset; }

private:
    struct Saved {
        std::vector<unsigned char> data;
        std::int16_t version = 0;
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::int64_t descent = 0;
    };
    SVDualDialogueUndoAtom(SVGalleyText& text, int offset, std::shared_ptr<Saved> saved);
    static std::shared_ptr<Saved> Read(memory_ref record);
    static void Write(memory_ref record, const Saved& saved);

    SVGalleyUndoTextRef mText;
    int mOffset;
    std::shared_ptr<Saved> mSaved;
};
