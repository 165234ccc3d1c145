/*
 * Resolves a range of the script text once and answers questions about the paragraphs and elements
 * at its ends, looking these up anew each time. AdjustDeleteRange chooses by the end element's
 * type between DeleteBeyondStartParagraph and AdjustParenthetical, which can call each other. They
 * reshape mRange in place, and the first may also delete text at once, so the range must be read
 * again afterwards and paragraphs fetched earlier may be out of date.
 */
#include "model/scripttext/SVScriptRangeInfo.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char16_t kBreak = u'\r';
namespace codes = SVGalleyUndoCodes;

} // namespace

SVScriptRangeInfo::SVScriptRangeInfo(SVSPText& text) : mRange(text.GetSelectionRange()), mText(&text) {}

SVScriptRangeInfo::SVScriptRangeInfo(SVSPText& text, const SVRangeSpec& range)
    : mRange(text.GetRange(range)), mText(&text) {}

SVSPTextOwner* SVScriptRangeInfo::GetScript() const { return mText->GetScript(); }

SVGenericRange<int> SVScriptRangeInfo::GetStartParagraph() const { return mText->GetParagraphRange(mRange.start); }

SVGenericRange<int> SVScriptRangeInfo::GetEndParagraph() const { return mText->GetParagraphRange(mRange.end); }

bool SVScriptRangeInfo::EndsInLastParagraph() const { return GetEndParagraph().end >= mText->GetTextSize(); }

// Offsets outside the text, its end included, give 0, so callers can compare without checking
// bounds first.
char16_t SVScriptRangeInfo::CharacterAt(int offset) const {
    if (offset < 0 || offset >= mText->GetTextSize())
        return 0;
    return mText->GetCharacterAt(offset);
}

bool SVScriptRangeInfo::StartsWithBreak() const {
    return mRange.start < mRange.end && CharacterAt(mRange.start) == kBreak;
}

bool SVScriptRangeInfo::EndsWithBreak() const {
    return mRange.start < mRange.end && CharacterAt(mRange.end - 1) == kBreak;
}

const SVElement* SVScriptRangeInfo::GetStartElement() const { return mText->GetParagraphElement(mRange.start); }

// An exclusive end behind a break already lies in the next paragraph: for 4-10 with the break at
// 9, offset 9 is asked.
const SVElement* SVScriptRangeInfo::GetEndElement() const {
    return mText->GetParagraphElement(EndsWithBreak() ? mRange.end - 1 : mRange.end);
}

const SVElement* SVScriptRangeInfo::GetElementAfterEnd() const {
    // Any offset of the next paragraph names its element; its start is one even when the
    // paragraph is empty.
    const SVGenericRange<int> end = GetEndParagraph();
    if (end.end >= mText->GetTextSize())
        return nullptr;
    return mText->GetParagraphElement(end.end);
}

int SVScriptRangeInfo::TypeOf(const SVElement* element) const {
    return element ? static_cast<int>(element->GetEffectiveClassType()) : SVElement::kInvalid;
}

int SVScriptRangeInfo::TypeAt(int offset) const { return TypeOf(mText->GetParagraphElement(offset)); }

bool SVScriptRangeInfo::StartsInCueOrParenthetical() const {
    const int type = TypeOf(GetStartElement());
    return (type == SVElement::kCharacter && !StartsWithBreak()) || type == SVElement::kParenthetical;
}

void SVScriptRangeInfo::AdjustDeleteRange() {
    const int type = TypeOf(GetEndElement());
    if (EndsWithBreak())
        return;
    if (type == SVElement::kDialogue) {
        if (StartsInCueOrParenthetical())
            DeleteBeyondStartParagraph();
    } else if (type == SVElement::kParenthetical) {
        AdjustParenthetical();
    }
}

// With a cue at 0-6, its break at 5, and dialogue at 6-20, a range 3-10 is split: the text from 6
// to the widened end is deleted at once and 3-5 is left for the key, so the cue's break stays
// between the two.
void SVScriptRangeInfo::DeleteBeyondStartParagraph() {
    const SVGenericRange<int> start = GetStartParagraph();
    const SVGenericRange<int> end = GetEndParagraph();
    // With the same cue and dialogue, a range 0-10 becomes 6-10 and the cue stays whole.
    if (mRange.start == start.start || mRange.start == start.end - 1) {
        // From the start of a paragraph (or its break) nothing is deleted here: the range keeps
        // to the end paragraph, or ends on the start paragraph's break before a parenthetical.
        if (mRange.end < end.end - 1)
            mRange.start = end.start;
        else if (TypeOf(GetEndElement()) == SVElement::kParenthetical)
            mRange.start = start.end - 1;
        return;
    }
    const SVGenericRange<int> widened =
        mText->GetRange(SVSmartExtendRangeSpec(SVRangeSpec(start.end, mRange.end), false));
    // A parenthetical keeps its opening parenthesis, so the deletion then starts behind it.
    int from = start.end;
    if (TypeOf(GetEndElement()) == SVElement::kParenthetical && CharacterAt(from) == u'(')
        ++from;
    const int to = std::min(widened.end, mText->GetTextSize());
    if (from < to) {
        // The undo step must hear of the range and the removal while the text is still there;
        // after gal_delete these offsets name other text.
        std::int64_t first = from;
        std::int64_t last = to;
        mText->NotifyUndoStep(codes::kRangeStart, &first);
        mText->NotifyUndoStep(codes::kRangeEnd, &last);
        mText->NotifyUndoStep(codes::kTextRemoved, nullptr);
        const gal_select_pair pair{from, to};
        gal_delete(mText->GetGalleyRef(), &pair, mText->ShouldLock(true) ? gal_draw_choose : gal_draw_none);
    }
    // The start paragraph lies before the deleted text, so its old offsets still hold.
    // GetEndElement now answers for the start paragraph, and the call below cannot lead back here,
    // since that needs a start in a cue.
    mRange.end = start.end - 1;
    if (TypeOf(GetEndElement()) == SVElement::kParenthetical)
        AdjustParenthetical();
}

void SVScriptRangeInfo::AdjustParenthetical() {
    const int afterType = TypeOf(GetElementAfterEnd());
    const bool dialogueFollows = afterType == SVElement::kDialogue;
    if (TypeOf(GetStartElement()) == SVElement::kCharacter && !StartsWithBreak()) {
        if (mRange.end < GetEndParagraph().end - 1 || dialogueFollows)
            DeleteBeyondStartParagraph();
    }
    // Asked again because the call above may have moved the start into the end paragraph.
    if (TypeOf(GetStartElement()) != SVElement::kParenthetical)
        return;
    const SVGenericRange<int> start = GetStartParagraph();
    const SVGenericRange<int> end = GetEndParagraph();
    if (mRange.start == start.start && mRange.end >= end.end - 1)
        return; // the whole parenthetical goes
    // For (beat) at 10-17 the closing parenthesis is at 15 and the break at 16: a range 12-16 is
    // cut to 12-15.
    if (mRange.end == end.end - 1 && CharacterAt(start.end - 2) == u')')
        mRange.end = end.end - 2;
    // Likewise 10-13 becomes 11-13 and the opening one stays.
    if (mRange.start == start.start && CharacterAt(start.start) == u'(')
        mRange.start = start.start + 1;
}

// With paragraphs 0-10 and 10-20, a range 4-10 becomes 4-9, and 9-15 becomes 10-15.
void SVScriptRangeInfo::TrimToParagraphBreaks() {
    if (mRange.end == GetEndParagraph().start)
        mRange.end = GetEndParagraph().start - 1;
    if (mRange.start == GetStartParagraph().end - 1)
        mRange.start = GetStartParagraph().end;
}

bool SVScriptRangeInfo::ExtendStartToParagraph(bool includePreviousBreak) {
    // Taken before the start moves: from 4 in the first paragraph the start goes to 0, yet the
    // answer is false.
    const bool atZero = mRange.start == 0;
    mRange.start = GetStartParagraph().start;
    if (includePreviousBreak && mRange.start != 0)
        mRange.start -= 1;
    return atZero;
}

bool SVScriptRangeInfo::ContainsType(int type) const {
    int at = mRange.start;
    while (at < mRange.end) {
        if (TypeAt(at) == type)
            return true;
        const SVGenericRange<int> paragraph = mText->GetParagraphRange(at);
        if (paragraph.end <= at)
            break;
        at = paragraph.end;
    }
    // For an empty range the loop does not run and this alone gives the answer.
    return TypeAt(std::min(at, mText->GetTextSize())) == type;
}

bool SVScriptRangeInfo::ContainsSceneHeading() const { return ContainsType(SVElement::kSceneHeading); }

bool SVScriptRangeInfo::ContainsDialogue() const { return ContainsType(SVElement::kDialogue); }
