/*
 * Keeps the undo data sent under its own action type as paragraph starts and hands other kinds to
 * the base step; either share makes it non-empty.
 */
#include "model/scripttext/display/SVParagraphColorUndo.h"

#include "model/scripttext/SVSPText.h"

SVParagraphColorUndo::SVParagraphColorUndo(int type, SVSPText& text) : SVScrivoraGalleyUndo(type, text), mType(type) {}

void SVParagraphColorUndo::SetUndoData(int kind, std::int64_t value)
{
    if (kind == mType)
        mStarts.push_back(static_cast<int>(value));
    else
        SVScrivoraGalleyUndo::SetUndoData(kind, value);
}

bool SVParagraphColorUndo::IsEmpty() const
{
    return mStarts.empty() && SVScrivoraGalleyUndo::IsEmpty();
}
