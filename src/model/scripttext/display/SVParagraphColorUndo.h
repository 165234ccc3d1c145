#pragma once

#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <cstdint>
#include <vector>

class SVSPText;

// The undo step of a paragraph colour change (action 1020): the script text's step, whose
// snapshot of the paragraph runs taken when it is made puts the colours back, kept because it was
// told which paragraphs the change colours (their starts, through the undo-data channel).
class SVParagraphColorUndo : public SVScrivoraGalleyUndo {
public:
    SVParagraphColorUndo(int type, SVSPText& text);

    void SetUndoData(int kind, std::int64_t value) override;
    bool IsEmpty() const override;
    const std::vector<int>& GetStarts() const { return mStarts; }

private:
    int mType;
    std::vector<int> mStarts;
};
