/*
 * Gives elements to paragraphs, replaces the whole element list and finds the two neighbouring
 * speaker blocks from a position. Elements and paragraphs are matched by the absolute value of the
 * paragraph style id, where 0 stands for no style. Element changes go through DoApplyElement,
 * which takes a token and hands the work to the owner. It does not look for alternates itself, so
 * its callers here test HoldsAlternates first; the bulk passes count the refused paragraphs and
 * show one alert at the end.
 */
#include "model/scripttext/SVSPText.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kElementsHaveAlts[] = "This Dialogue Element contains Alts and cannot be reformatted.";
constexpr char kElementsChanged[] = "elements changed";
// The redraw mode of a text update that draws nothing when it ends.
constexpr std::uint8_t kElementsNoRedraw = 0;

void ShowAltsAlert()
{
    ShowAlert(kElementsHaveAlts, std::string(), 0);
}

// The sign is dropped, so 12 and -12 name the same style. An element without a paragraph spec
// answers 0.
std::int32_t ElementsParagraphStyle(const SVElement& element)
{
    const SVParagraphSpec* spec = element.GetParagraphSpec();
    return spec ? std::abs(spec->GetStyleSheetID().GetParagraphStyleID()) : 0;
}

// Style 0 matches nothing, not even another element without a style.
bool ElementsHasParagraphStyle(const SVElementList& list, std::int32_t style)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (style != 0 && ElementsParagraphStyle(*list.GetElement(i)) == style)
            return true;
    }
    return false;
}

} // namespace

bool SVSPText::HoldsAlternates(int offset) const
{
    // Without a paragraph data manager, or without a run at the offset, the paragraph counts as
    // having no alternates.
    SVSPParagraphDataMgr* runs = GetScriptParagraphDataMgr();
    const SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(offset)) : nullptr;
    return run && !run->GetAltIds().empty();
}

int SVSPText::ApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                           bool keepSceneNumbers)
{
    // A paragraph with alternate wordings keeps its element.
    if (HoldsAlternates(GetRange(range).start)) {
        ShowAltsAlert();
        return 0;
    }
    return DoApplyElement(element, range, silent, keepBreakChars, keepSceneNumbers, false);
}

int SVSPText::DoApplyElement(const SVElement* element, const SVRangeSpec& range, bool silent, bool keepBreakChars,
                             bool keepSceneNumbers, bool onlyIfChanged)
{
    if (!element || !mOwner)
        return 0;
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::ApplyElementToken token(this, "ApplyElement", true, *element, resolved, silent);
    if (token.TryAcquire())
        mOwner->ApplyElement(element, range, silent, keepBreakChars, keepSceneNumbers, onlyIfChanged);
    // The answer is 0 whether or not the element was applied, so callers cannot learn of a refused
    // token from it.
    return 0;
}

SVElement SVSPText::GetElementFromStyleAt(const SVPositionSpec& position) const
{
    return GetElementAt(SVRangeSpec(GetPosition(position)));
}

// Walks the text paragraph by paragraph and gives the replacement to those with the removed
// element's style. Paragraphs with alternates are skipped and added to refused, which is not reset
// here, so several calls can share one count. Returns the text size after the walk.
int SVSPText::ReassignParagraphs(const SVElement& removed, const SVElement& replacement, int& refused)
{
    const std::int32_t style = ElementsParagraphStyle(removed);
    for (int at = 0; at < GetTextSize();) {
        const SVGenericRange<int> paragraph = GetParagraphRange(at);
        if (std::abs(GetStyleSheetID(SVRangeSpec(paragraph.start)).GetParagraphStyleID()) == style && style != 0) {
            if (HoldsAlternates(paragraph.start)) {
                ++refused;
            } else {
                // The maximum keeps the end from falling before the start, so an empty paragraph
                // gives an empty range and not a reversed one.
                const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(this, paragraph.start, 1);
                DoApplyElement(&replacement, SVRangeSpec(bare.start, std::max(bare.start, bare.end)), false, true, false,
                               false);
            }
        }
        // The element may change the paragraph's length (parentheses): go on from its new end.
        const int next = GetParagraphRange(paragraph.start).end;
        // A range that does not reach past the current position would keep the loop on the same
        // paragraph for ever.
        if (next <= at)
            break;
        at = next;
    }
    return GetTextSize();
}

int SVSPText::ReassignParagraphsOfElement(const SVElement& removed, const SVElement& replacement)
{
    int refused = 0;
    const int size = ReassignParagraphs(removed, replacement, refused);
    if (refused > 0)
        ShowAltsAlert();
    return size;
}

void SVSPText::ClearMacroElementName(const std::string& oldName, const std::string& newName)
{
    // An empty new name is passed on as well; ReplaceElementList uses it for an element that
    // disappears. Without a renamer installed nothing happens.
    if (!oldName.empty() && mMacroElementRenamer)
        mMacroElementRenamer(oldName, newName);
}

// The order of steps matters: the disappearing elements are noted before the list is overwritten,
// new style ids are given out before the styles reach the text, paragraphs move only after that,
// and the notification comes last, when text and list agree again.
void SVSPText::ReplaceElementList(const SVElementList& replacement, bool relayout)
{
    if (!mOwner)
        return;
    SVTextUpdateGuard update(this, kElementsNoRedraw);
    SVElementList& current = mOwner->GetElementList();

    // The elements that disappear: those whose paragraph style the new list does not have.
    std::vector<SVElement> removed;
    // Copies are kept, not pointers, because the current list is overwritten below while these
    // elements are still needed.
    for (int i = 0; i < current.GetCount(); ++i) {
        const SVElement& element = *current.GetElement(i);
        if (!ElementsHasParagraphStyle(replacement, ElementsParagraphStyle(element)))
            removed.push_back(element);
    }

    // New elements get paragraph styles of their own, above every style either list uses, so
    // that none takes over the paragraphs of an element that disappears.
    SVElementList incoming = replacement;
    // Example: the current list uses styles 1, 2 and 3, the new one 2, 3 and 7. The highest is 7,
    // so 2 and 3 stay and the element with 7 gets 8, while 1 belongs to an element that
    // disappears.
    std::int32_t highest = 0;
    for (const SVElementList* list : {static_cast<const SVElementList*>(&current), &replacement}) {
        for (int i = 0; i < list->GetCount(); ++i)
            highest = std::max(highest, ElementsParagraphStyle(*list->GetElement(i)));
    }
    for (int i = 0; i < incoming.GetCount(); ++i) {
        SVElement& element = *incoming.GetElement(i);
        // A style that both lists have keeps its id, so its paragraphs pass to the new definition
        // without being reassigned.
        if (ElementsHasParagraphStyle(current, ElementsParagraphStyle(element)))
            continue;
        SVParagraphSpec spec = element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
        spec.SetStyleSheetID(SVStyleSheetID(++highest));
        element.SetParagraphSpec(spec);
    }
    current = incoming;
    // Ids were changed after the copy was taken from the replacement, so the index has to be built
    // again from the new ones.
    current.RebuildStyleIndex();
    if (relayout) {
        ApplyElements(current);
    } else {
        // Without a relayout the styles are only defined in the text; elements without a style id
        // have nothing to define and are skipped.
        for (int i = 0; i < current.GetCount(); ++i) {
            const SVElement& element = *current.GetElement(i);
            const SVParagraphSpec* paragraph = element.GetParagraphSpec();
            if (!paragraph || paragraph->GetStyleSheetID().IsNull())
                continue;
            SVParagraphSpec inPoints = *paragraph;
            // The space before is held as a multiple of the font size and turned into points here:
            // 2 at size 12 or -12 gives 24. A size of 0 counts as 1, so the space is not wiped
            // out.
            inPoints.SetSpaceBefore(paragraph->GetSpaceBefore() * std::max(1, std::abs(element.GetFontSpec().GetSize())));
            DefineStyle(element.GetFontSpec(), inPoints, false);
        }
    }

    // The paragraphs of a vanished element become the new list's Action paragraphs (its first
    // element without one), now that its styles are in the text; one alert for all paragraphs
    // that keep their element for their alternates.
    const SVElement* home = current.GetActionElement();
    // Only an empty new list leaves no home; the paragraphs then keep their style, though the
    // macro names are still cleared.
    if (!home && current.GetCount() > 0)
        home = current.GetElement(0);
    int refused = 0;
    for (const SVElement& element : removed) {
        ClearMacroElementName(element.GetName(), std::string());
        if (home)
            ReassignParagraphs(element, *home, refused);
    }
    if (refused > 0)
        ShowAltsAlert();
    // Ended explicitly so that the text update is over before observers hear of the new elements.
    update.End(kElementsNoRedraw);
    SVNotificationCenter::GetInstance().PostNotification(kElementsChanged, mOwner->GetOwnerSubject());
}

// Reads up to two speaker blocks from the paragraph at the position, which must be a Character or
// both flags stay false. Dialogue and parentheticals extend the open block, the next Character
// opens the second, and a third Character or another element ends the walk. Character, Dialogue,
// Character, Dialogue, Action thus gives two blocks of two paragraphs each.
SVSPText::SpeakerBlocks SVSPText::FindSpeakerBlocks(int position) const
{
    SpeakerBlocks blocks;
    const int size = GetTextSize();
    const int from = std::clamp(position, 0, size);
    // Whether the paragraph holds nothing but its mark (or nothing at all).
    const auto isEmpty = [this](const SVGenericRange<int>& paragraph) {
        int end = paragraph.end;
        if (end > paragraph.start) {
            // A single mark is taken off, so a paragraph holding only "\r" counts as empty.
            const char16_t last = GetCharacterAt(end - 1);
            if (last == u'\r' || last == u'\n')
                --end;
        }
        return end <= paragraph.start;
    };
    VisitParagraphRanges(0, SVGenericRange<int>(from, size), [&](const SVGenericRange<int>& paragraph) {
        const SVElement* element = GetParagraphElementAt(paragraph.start);
        const int type = element ? element->GetClassType() : 0;
        const int effective = element ? element->GetEffectiveClassType() : 0;
        // Speech is judged by the effective class and a Character by the plain one. After the
        // first paragraph speech is tested first, so it wins where both would apply.
        const bool speech = effective == SVElement::kDialogue || effective == SVElement::kParenthetical;
        if (!blocks.hasFirst) {
            if (type != SVElement::kCharacter)
                return kVisitorStop;
            blocks.hasFirst = true;
            blocks.first = SVGenericRange<int>(paragraph.start, paragraph.end, false);
            blocks.firstEmpty = isEmpty(paragraph);
            return kVisitorContinue;
        }
        SVGenericRange<int>& block = blocks.hasSecond ? blocks.second : blocks.first;
        bool& empty = blocks.hasSecond ? blocks.secondEmpty : blocks.firstEmpty;
        if (speech) {
            block.end = paragraph.end;
            // The flag follows the block's last paragraph: a name followed by a blank dialogue
            // line counts as empty, and a filled line after it clears the flag again.
            empty = isEmpty(paragraph);
            return kVisitorContinue;
        }
        if (!blocks.hasSecond && type == SVElement::kCharacter) {
            blocks.hasSecond = true;
            blocks.second = SVGenericRange<int>(paragraph.start, paragraph.end, false);
            blocks.secondEmpty = isEmpty(paragraph);
            return kVisitorContinue;
        }
        return kVisitorStop;
    });
    return blocks;
}

SVGenericRange<int> SVSPText::GetSpeakerBlocksRange(const SpeakerBlocks& blocks) const
{
    // Unless both blocks were found, the answer is a range whose start, 0x7fffffff, lies after its
    // end, 0.
    if (!blocks.hasFirst || !blocks.hasSecond)
        return SVGenericRange<int>(0x7fffffff, 0, false);
    // With blocks 10 to 40 and 40 to 80 the result is 10 to 79 in a text of 200 characters, but 10
    // to 80 when the text ends at 80.
    SVGenericRange<int> range(blocks.first.start, blocks.second.end, false);
    // The second block's last mark stays in place unless the block ends the text.
    if (range.end < GetTextSize() && !range.IsEmpty())
        range.end -= 1;
    return range;
}
