/*
 * Gives the paragraphs of a range a new element and answers which element stands at a range.
 * ApplyElement walks the paragraphs from last to first, so that edits in one do not move the
 * offsets of those still to come; each one has its links, style sheet, scene data, indent and
 * parentheses brought in line with the new element. RemoveParentheses and AddParentheses report
 * how many characters they changed, which ApplyElement needs to follow the end of the changed
 * text. A second pass hands the left indent found there on to the paragraphs after it.
 */
#include "model/script/SVScript.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScriptLinks.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr char kElementChanged[] = "Element Changed";
constexpr char kApplyTextChanged[] = "Text Changed";
constexpr char kCheckMaxScroll[] = "Check to see if max scroll changed";
constexpr char kApplySelectionChanged[] = "Selection Changed";
// The first stretch of text after a changed paragraph looked at for summaries that follow it.
constexpr int kFollowerWindow = 2048;

int ElementOutlineLevel(const SVElement* element)
{
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    return spec ? spec->GetOutlineLevel() : 0;
}

SVStyleSheetID ElementStyle(const SVElement& element)
{
    const SVParagraphSpec* spec = element.GetParagraphSpec();
    return spec ? spec->GetStyleSheetID() : SVStyleSheetID();
}

} // namespace

SVElement* SVScript::GetElementAt(const SVRangeSpec& range) const
{
    return mText ? mText->GetElementPtrAt(range) : nullptr;
}

int SVScript::GetElementTypeAt(const SVRangeSpec& range) const
{
    const SVElement* element = GetElementAt(range);
    return element ? element->GetClassType() : 0;
}

int SVScript::GetEffectiveElementTypeAt(const SVRangeSpec& range) const
{
    const SVElement* element = GetElementAt(range);
    return element ? element->GetEffectiveClassType() : 0;
}

std::string SVScript::GetElementNameAt(const SVRangeSpec& range) const
{
    const SVElement* element = GetElementAt(range);
    return element ? element->GetName() : std::string("Invalid");
}

// When the list has no element of the type, ApplyElement gets null and changes nothing. The last
// two flags are false, so an equal style sheet is set again too.
void SVScript::ApplyElementOfType(int type, const SVRangeSpec& range, bool silent, bool keepBreakChars)
{
    ApplyElement(mElementList.FindElement(static_cast<SVElement::ClassType>(type)), range, silent, keepBreakChars,
                 false, false);
}

// With silent set, parentheses are left alone and "Element Changed" is not posted, but the two
// text notifications still go out. onlyIfChanged skips just the setting of an equal style sheet;
// the steps around it run all the same.
void SVScript::ApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                            bool keepSceneNumbers, bool onlyIfChanged)
{
    if (!element || !mText)
        return;
    SVSPText& text = *mText;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    const SVTextUpdateGuard batch(&text, mLoading ? 0 : 1);

    const SVGenericRange<int> resolved = text.GetRange(range);
    if (resolved.start == 0x7fffffff)
        return;
    const SVStyleSheetID style = ElementStyle(*element);
    const SVElement::ClassType type = element->GetClassType();
    const int level = ElementOutlineLevel(element);
    const auto differs = [&style](const SVStyleSheetID& current) { return !(current == style); };

    const int first = SVParagraphRangeSpec::ParagraphAt(&text, resolved.start, 1).start;
    // An end at the start of the next paragraph must not take that paragraph in: with paragraphs 0
    // to 10 and 10 to 20, the range 0 to 10 gives last 9, which lies in the first one. An empty
    // range keeps its own offset.
    int last = resolved.end > resolved.start ? resolved.end - 1 : resolved.end;
    int at = SVParagraphRangeSpec::ParagraphAt(&text, last, 1).end;
    int inherited = 0;
    while (at >= first) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 0);
        const int start = paragraph.start;
        const SVElement* old = GetElementAt(SVRangeSpec(start));
        const int oldType = old ? old->GetClassType() : 0;
        const int oldLevel = ElementOutlineLevel(old);
        // Read before the style sheet is set. The walk has not reached the paragraph before yet,
        // so this is the indent it had when the call began; a start of 0 or 1 reads at offset 0.
        if (level == 0)
            inherited = text.GetParagraphDesc(SVRangeSpec(start < 2 ? 0 : start - 1)).GetLeftIndent();
        // Kept from before the change, because the parentheses steps below must compare with the
        // former style sheet.
        const SVStyleSheetID current = text.GetStyleSheetID(SVRangeSpec(start));

        // A paragraph that changes its type leaves its board items, but an outline paragraph keeps
        // the links it still has.
        if (oldType != type && !(level >= 3 && SVScriptUtils::RunHasListItemLinks(*this, start)))
            SVScriptUtils::UnlinkListItems(*this, start, oldLevel > 0);
        if (!onlyIfChanged || differs(current))
            text.ApplyStyleSheetAt(style, SVPositionSpec(at), keepBreakChars);
        if (type != SVElement::kSceneHeading)
            ClearSceneProperties(start);
        if (level == 0 && inherited > 0)
            text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(inherited), SVRangeSpec(start));
        // Removal comes before adding, so a change between two parenthetical style sheets takes
        // the old pair off and puts a new one on. last follows the length: "(softly)" turned into
        // dialogue moves it back by 2.
        if (oldType == SVElement::kParenthetical && !silent && differs(current))
            last -= RemoveParentheses(start);
        if (type == SVElement::kParenthetical && !silent && differs(current))
            last += AddParentheses(start);

        if (!keepSceneNumbers)
            if (SVSPParagraphDataMgr* manager = text.GetScriptParagraphDataMgr())
                SVParDataInfo::SetParagraphData(*manager, 0, std::string(), start);
        centre.PostNotification(kApplyTextChanged, &text);
        centre.PostNotification(kCheckMaxScroll, &text);
        if (!silent) {
            centre.PostNotification(kElementChanged, this);
            text.UpdateDDInEditRange(at, 0);
        }
        at = start - 1;
    }

    // The summaries that follow the last changed paragraph take its indent, up to the next
    // paragraph of a higher outline level; paragraphs without element are passed over. The walk
    // holds the text, so the indents are set after it.
    const int size = text.GetTextSize();
    // Taking parentheses out can push last below 0: for "(a)" at the start of the text and the
    // range 0 to 1, last goes from 0 to -2 and is set back to 0.
    last = std::clamp(last, 0, size);
    const int end = SVParagraphRangeSpec::ParagraphAt(&text, last, 0).end;
    const int indent = text.GetParagraphDesc(SVRangeSpec(last)).GetLeftIndent();
    if (end <= size && indent > 0) {
        // The walk usually stops within a few paragraphs: it goes over windows of growing length,
        // each taking the paragraphs that start in it, rather than over the rest of the text at once.
        std::vector<int> followers;
        bool stopped = false;
        int from = end;
        // With end 1000 and size 10000 the windows are 1000 to 3048, 3048 to 7144 and 7144 to
        // 10000. The width has 64 bits so that doubling does not overflow, and comparing it with
        // size - from avoids adding past the int range.
        for (std::int64_t window = kFollowerWindow; !stopped && from <= size; window *= 2) {
            const int to = size - from <= window ? size : static_cast<int>(from + window);
            text.VisitElements(SV::kForward, SVGenericRange<int>(from, to),
                               [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& found) {
                                   // A paragraph across a window's end is looked at in the window it starts in.
                                   if ((paragraph.start < from && from > end) || (paragraph.start >= to && to < size))
                                       return kVisitorContinue;
                                   // Any level above 0 ends the walk: with levels 0, 0, 2, 0 after
                                   // the changed text, only the first two paragraphs take the
                                   // indent.
                                   if (ElementOutlineLevel(&found) > 0) {
                                       stopped = true;
                                       return kVisitorStop;
                                   }
                                   if (paragraph.start >= end)
                                       followers.push_back(paragraph.start);
                                   return kVisitorContinue;
                               });
            // Without this, from would stay equal to size and the loop condition would go on
            // holding.
            if (to >= size)
                break;
            from = to;
        }
        for (const int start : followers)
            text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(indent), SVRangeSpec(start));
    }
}

void SVScript::ClearSceneProperties(int offset)
{
    SVSPParagraphDataMgr* manager = mText ? mText->GetScriptParagraphDataMgr() : nullptr;
    SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(offset)) : nullptr;
    if (!run)
        return;
    run->SetSummaryText(std::string());
    run->SetTitleText(std::string());
    run->SetCastList(SVCastList());
}

// Returns the number of characters deleted, 0 to 2. mText must be set, which ApplyElement has
// checked. The closing parenthesis goes first because deleting it leaves the paragraph's start
// where it was.
int SVScript::RemoveParentheses(int offset)
{
    SVSPText& text = *mText;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, offset, 1);
    if (paragraph.end <= paragraph.start)
        return 0;
    int removed = 0;
    if (text.GetCharacterAt(paragraph.end - 1) == u')') {
        text.DeleteText(SVRangeSpec(paragraph.end - 1, paragraph.end), 0);
        ++removed;
    }
    // A paragraph that held just ")" is empty by now, and reading at its start would look past its
    // own text.
    if (paragraph.end - removed > paragraph.start && text.GetCharacterAt(paragraph.start) == u'(') {
        text.DeleteText(SVRangeSpec(paragraph.start, paragraph.start + 1), 0);
        ++removed;
    }
    return removed;
}

// Adds only the missing sides and returns the number of characters inserted. The closing one goes
// in first so that paragraph.start stays valid for the opening one. For "softly" at 10 to 16 with
// the caret at 16, the caret stays before the new ")" and the "(" moves it to 17, so it ends up
// inside the pair.
int SVScript::AddParentheses(int offset)
{
    SVSPText& text = *mText;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, offset, 1);
    const SVGenericRange<int> selection = text.GetRange(sv::textinterface::range::SELECTION);
    // The caret follows the parentheses only when it stood in this paragraph; a selection
    // elsewhere shifts with the text before it.
    const bool caretInside = selection.start >= paragraph.start && selection.end <= paragraph.end;
    int inserted = 0;
    int selectionStart = selection.start;
    int selectionEnd = selection.end;
    if (paragraph.end > paragraph.start) {
        if (text.GetCharacterAt(paragraph.end - 1) != u')') {
            text.InsertText(")", SVRangeSpec(paragraph.end), false, false);
            ++inserted;
            if (selectionStart > paragraph.end)
                ++selectionStart;
            if (selectionEnd > paragraph.end)
                ++selectionEnd;
        }
        if (text.GetCharacterAt(paragraph.start) != u'(') {
            text.InsertText("(", SVRangeSpec(paragraph.start), false, false);
            ++inserted;
            if (selectionStart > paragraph.start || (caretInside && selectionStart == paragraph.start))
                ++selectionStart;
            if (selectionEnd > paragraph.start || (caretInside && selectionEnd == paragraph.start))
                ++selectionEnd;
        }
        if (inserted > 0)
            text.SetSelection(SVRangeSpec(selectionStart, selectionEnd), false);
        return inserted;
    }
    // An empty paragraph gets both at its start.
    text.InsertText("()", SVRangeSpec(paragraph.start), false, false);
    if (caretInside) {
        selectionStart = selectionEnd = paragraph.start + 1;
    } else {
        // With the empty paragraph at 10, a selection from 4 to 10 becomes 4 to 12, and one from
        // 10 to 30 becomes 12 to 32.
        if (selectionStart >= paragraph.start)
            selectionStart += 2;
        if (selectionEnd >= paragraph.start)
            selectionEnd += 2;
    }
    text.SetSelection(SVRangeSpec(selectionStart, selectionEnd), false);
    SVNotificationCenter::GetInstance().PostNotification(kApplySelectionChanged, &text);
    return 2;
}
