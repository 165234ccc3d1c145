// New paragraphs of the script text get identities of their own: a paragraph break inserted
// into a paragraph splits it, and both parts start out with its identity.
#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVUUID.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>

namespace {

bool IsUndoingOrRedoing(const SVUndoMgr* undo)
{
    return undo && undo->GetState() != SVUndoMgr::kIdle;
}

} // namespace

void SVSPText::NoteInsertionForIdentities(int offset, int amount)
{
    // A second view repeats the root text's edits and its identity changes alike.
    if (mLinkedUnder || IsUndoingOrRedoing(GetUndoMgr()))
        return;
    SVGenericRange<int>& noted = mInsertedSinceNotice;
    if (noted.start < 0) {
        if (amount > 0)
            noted = SVGenericRange<int>(offset, offset + amount, false);
        return;
    }
    // The text noted before moves with the change; a removal takes what it covers.
    const auto moved = [offset, amount](int point, bool isEnd) {
        if (amount > 0)
            return point > offset || (isEnd && point == offset) ? point + amount : point;
        const int end = offset - amount;
        return point <= offset ? point : point < end ? offset : point + amount;
    };
    noted = SVGenericRange<int>(moved(noted.start, false), moved(noted.end, true), false);
    if (amount > 0)
        noted = SVGenericRange<int>(std::min(noted.start, offset), std::max(noted.end, offset + amount), false);
}

void SVSPText::GiveInsertedParagraphsIdentities()
{
    const SVGenericRange<int> noted = mInsertedSinceNotice;
    mInsertedSinceNotice = SVGenericRange<int>(-1, -1, false);
    if (noted.start < 0 || mLinkedUnder || IsUndoingOrRedoing(GetUndoMgr()))
        return;
    // A read gives each paragraph the identity its file names, told apart as it goes.
    if (mOwner && mOwner->IsLoadingDocument())
        return;
    const int size = GetTextSize();
    const int a = std::clamp(noted.start, 0, size);
    const int b = std::clamp(noted.end, a, size);
    // Text without a paragraph break begins no paragraph.
    const int first = SVParagraphRangeSpec::ParagraphAt(this, a, 0).start;
    const int last = SVParagraphRangeSpec::ParagraphAt(this, b, 0).start;
    if (first == last)
        return;
    // The paragraph split keeps its identity in the part holding its first character: the
    // part before the inserted text, or the one after it when the text went in at its start.
    // An empty paragraph keeps it in the first part, which ends in its mark.
    const bool atParagraphStart = a == 0 || GetCharacterAt(a - 1) == u'\r';
    const bool textAfter = b < size && GetCharacterAt(b) != u'\r';
    const int kept = SVParagraphRangeSpec::ParagraphAt(this, atParagraphStart && textAfter ? b : a, 0).start;
    const SVUUID identity = GetParagraphDesc(SVRangeSpec(kept, kept)).GetIdentifier();
    if (identity.is_nil())
        return;
    for (int at = first; at <= last;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, at, 0);
        const SVRangeSpec here(paragraph.start, paragraph.start);
        if (paragraph.start != kept && GetParagraphDesc(here).GetIdentifier() == identity) {
            SVUUID fresh = SVUUID::Generate();
            while (fresh.is_nil() || IsParagraphIDRegistered(fresh))
                fresh = SVUUID::Generate();
            SVGalleyText::SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(fresh), here);
        }
        if (paragraph.end <= at)
            break;
        at = paragraph.end;
    }
}
