#pragma once

#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <cstdint>
#include <memory>

// The undo step of a change of the active revision set (27), which changes no text: it keeps the
// index of the set to make active again. The revisions dialog opens the step and hands the index
// that was active before through the undo-data channel (any kind).
class SVActiveRevisionUndoObject : public SVScrivoraGalleyUndo {
public:
    static constexpr int kKind = 27;

    explicit SVActiveRevisionUndoObject(SVSPText& text);
    SVActiveRevisionUndoObject(int kind, SVSPText& text);
    ~SVActiveRevisionUndoObject() override;

    // The base's text part, then the index of now into the inverse step, the kept index made
    // active and the selection clamped into the text.
    std::unique_ptr<SVUndoObject> Perform() override;
    void SetUndoData(int kind, std::int64_t value) override;
    // Kept although it records no text change.
    bool IsEmpty() const override { return false; }

    std::int32_t GetIndexToRestore() const { return mIndex; }

private:
    std::int32_t mIndex = 0;
};
