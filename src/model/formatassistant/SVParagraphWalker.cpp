/*
 * Moves through and edits a text paragraph by paragraph, with the display's selection as the
 * walker's position. Most operations read the selection start, widen it to its paragraph and then
 * leave a new selection, so the order of calls matters and a caller that looks elsewhere must move
 * back. Edits run inside an undo scope, and a removal also shifts the ignored ranges, which are
 * kept as offsets per problem text. BeginWalk and EndWalk bracket a run of moves and must be
 * paired.
 */
#include "model/formatassistant/SVParagraphWalker.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kUndoDeleteParagraph = 2;
constexpr int kUndoReplaceParagraph = 19;

SVTextDisplay* FrontDisplay()
{
    const SVDisplayMgr::Holder& manager = SVDisplayMgr::GetInstance();
    return manager ? manager->GetFrontTextDisplay() : nullptr;
}

// Element classes that count as hidden while the script does not display hidden text.
bool IsHiddenClass(int type) { return type == 8 || type == 9 || type == 11; }

// The writer a deletion is tracked for: the current one while changes are tracked, else none.
short DeletingWriter(const SVGalleyText& text)
{
    if (!text.IsTrackingChanges() || !text.GetChangeTracker())
        return -1;
    return text.GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber();
}

} // namespace

SVParagraphWalker::SVParagraphWalker() : mFollowsFront(true), mDisplay(FrontDisplay()) {}

SVParagraphWalker::SVParagraphWalker(SVTextDisplay* display) : mFollowsFront(false), mDisplay(display) {}

SVParagraphWalker::~SVParagraphWalker() = default;

// Losing the front display also gives false, although mDisplay is then null, so callers that need
// a display test HasDisplay as well.
bool SVParagraphWalker::RefreshDisplay()
{
    if (!mFollowsFront)
        return false;
    SVTextDisplay* const previous = mDisplay;
    mDisplay = FrontDisplay();
    return mDisplay && mDisplay != previous;
}

// Null without a display, and also when the display's text is not a galley text.
SVGalleyText* SVParagraphWalker::GetText() const
{
    return mDisplay ? dynamic_cast<SVGalleyText*>(mDisplay->GetText()) : nullptr;
}

SVGenericRange<int> SVParagraphWalker::GetSelection() const
{
    const SVGalleyText* text = GetText();
    return text ? text->GetRange(sv::textinterface::range::SELECTION) : SVGenericRange<int>{0, 0};
}

// Uses GetText without a test, so callers must have made sure that there is a text.
SVGenericRange<int> SVParagraphWalker::ParagraphAt(int offset) const
{
    return GetText()->GetRange(SVParagraphRangeSpec(0, SVRangeSpec(offset)));
}

void SVParagraphWalker::SelectRange(const SVGenericRange<int>& range)
{
    if (mDisplay)
        mDisplay->SetSelection(SVRangeSpec(range), false);
}

int SVParagraphWalker::GetElementType() const
{
    const auto* script = dynamic_cast<const SVSPText*>(GetText());
    if (!script)
        return 0;
    const int type = script->GetElementTypeAt(SVRangeSpec(GetSelection().start));
    return IsHiddenClass(type) && !script->ShouldDisplayHiddenText() ? 0 : type;
}

std::unique_ptr<SVTextInterface> SVParagraphWalker::CopyCurrentParagraph() const
{
    const SVGalleyText* text = GetText();
    if (!text)
        return nullptr;
    const SVGenericRange<int> paragraph = ParagraphAt(GetSelection().start);
    // An empty range at the very end of the text holds no paragraph to copy.
    if (paragraph.start == paragraph.end && paragraph.end == text->GetTextSize())
        return nullptr;
    return text->CreateTextFromRange(SVRangeSpec(paragraph), true);
}

std::string SVParagraphWalker::GetCurrentParagraphText(bool leaveOutObjects) const
{
    const SVGalleyText* text = GetText();
    if (!text)
        return std::string();
    return text->GetText(SVRangeSpec(ParagraphAt(GetSelection().start)), 0, leaveOutObjects ? 1 : 0, 0, 0);
}

void SVParagraphWalker::ReplaceCurrentParagraph(SVTextInterface& replacement)
{
    SVGalleyText* text = GetText();
    if (!text)
        return;
    // Read before the paste, because the paste changes the offsets and may move the selection.
    const SVGenericRange<int> paragraph = ParagraphAt(GetSelection().start);
    {
        const SVUndoRecordingScope step(text, kUndoReplaceParagraph);
        text->PasteText(&replacement, SVRangeSpec(paragraph), true, true, 0);
    }
    // The selection is read again after the paste, and the caret goes one character before it, but
    // not below 0.
    const int start = GetSelection().start;
    SelectRange({std::max(0, start - 1), std::max(0, start - 1)});
}

void SVParagraphWalker::DeleteCurrentParagraph()
{
    SVGalleyText* text = GetText();
    if (!text)
        return;
    const SVGenericRange<int> paragraph = ParagraphAt(GetSelection().start);
    // The size before the deletion is compared with the size after it to learn how much text
    // really went.
    const int sizeBefore = text->GetTextSize();
    {
        const SVUndoRecordingScope step(text, kUndoDeleteParagraph);
        text->DeleteText(SVRangeSpec(paragraph), DeletingWriter(*text));
    }
    const int start = GetSelection().start;
    // The caret lands in the paragraph before, so that a forward move reaches the text that closed
    // the gap. If the selection starts at 20 after the deletion, the caret goes to 19, and the
    // next paragraph from there is the one now beginning at 20.
    SelectRange({std::max(0, start - 1), std::max(0, start - 1)});
    // A tracked deletion keeps the text in place: only text that really went moves the ignores.
    MoveIgnoredAfterRemoval({paragraph.start, paragraph.start + (sizeBefore - text->GetTextSize())});
}

void SVParagraphWalker::DeleteAtParagraphStart(int count)
{
    SVGalleyText* text = GetText();
    if (!text || count <= 0)
        return;
    // The count is taken from the paragraph's start, wherever in the paragraph the selection
    // begins.
    const SVGenericRange<int> paragraph = ParagraphAt(GetSelection().start);
    {
        const SVUndoRecordingScope step(text, kUndoReplaceParagraph);
        text->DeleteText(SVRangeSpec(paragraph.start, paragraph.start + count), DeletingWriter(*text));
    }
    SelectRange({std::max(0, paragraph.start - 1), std::max(0, paragraph.start - 1)});
}

// Keeps ignored ranges on the paragraphs they were set for. After 20-30 is removed, 5-20 stays,
// 40-50 becomes 30-40, and a range overlapping 20-30 is dropped. An empty removal, as after a
// deletion that left the text size unchanged, changes nothing.
void SVParagraphWalker::MoveIgnoredAfterRemoval(const SVGenericRange<int>& removed)
{
    const int before = removed.end - removed.start;
    if (before <= 0)
        return;
    for (auto& [problem, region] : mIgnored) {
        std::vector<SVGenericRange<int>> kept;
        for (const SVGenericRange<int>& range : region) {
            if (range.end <= removed.start)
                kept.push_back(range);
            else if (range.start >= removed.end)
                kept.push_back({range.start - before, range.end - before});
            // A range over the removed paragraph named a paragraph that is gone.
        }
        region = SVRangeRegion(kept);
    }
}

SVGenericRange<int> SVParagraphWalker::MoveToParagraph(bool forward)
{
    SVGalleyText* text = GetText();
    if (!text)
        return {0, 0};
    const int size = text->GetTextSize();
    const SVGenericRange<int> current = ParagraphAt(GetSelection().start);
    SVGenericRange<int> target;
    // With paragraphs 0-10, 10-20 and 20-30, forward from the second looks up offset 20 and
    // backward looks up 9. Forward from the last goes to offset 0, and backward from the first
    // looks up 30, the text size. Hidden paragraphs are not skipped here.
    if (forward)
        target = current.end >= size ? ParagraphAt(0) : ParagraphAt(current.end);
    else
        target = current.start <= 0 ? ParagraphAt(size) : ParagraphAt(current.start - 1);
    SelectRange(target);
    return target;
}

SVGenericRange<int> SVParagraphWalker::SelectCurrentParagraph()
{
    SVGalleyText* text = GetText();
    if (!text)
        return {0, 0};
    SVGenericRange<int> selected = ParagraphAt(GetSelection().start);
    SelectRange(selected);
    const auto* script = dynamic_cast<const SVSPText*>(text);
    if (!script || script->ShouldDisplayHiddenText())
        return selected;
    // The first paragraph is remembered because the forward moves wrap round and would otherwise
    // go on without end when all paragraphs are hidden.
    const SVGenericRange<int> first = selected;
    while (IsHiddenClass(script->GetElementTypeAt(SVRangeSpec(selected.start)))) {
        selected = MoveToParagraph(true);
        // Every paragraph hidden: stop where the round began.
        if (selected.start == first.start && selected.end == first.end)
            break;
    }
    return selected;
}

// Each call needs a matching EndWalk, otherwise the text stays in its updating state.
void SVParagraphWalker::BeginWalk()
{
    if (!mDisplay)
        return;
    mDisplay->Activate();
    if (SVGalleyText* text = GetText())
        text->BeginUpdate();
}

void SVParagraphWalker::EndWalk(const SVGenericRect<int>& keepVisibleIn)
{
    if (!mDisplay)
        return;
    mDisplay->UpdateSelection();
    SVGalleyText* text = GetText();
    if (!text)
        return;
    text->EndUpdate(1);
    // While the text is still updating, as inside an outer update, the scroll is left out; so it
    // is for a rectangle with no width or height.
    if (!text->IsUpdating() && keepVisibleIn.width >= 1 && keepVisibleIn.height >= 1)
        mDisplay->ScrollToRange(2, sv::textinterface::range::SELECTION);
}

int SVParagraphWalker::GetTextSize() const
{
    const SVGalleyText* text = GetText();
    return text ? text->GetTextSize() : 0;
}

// Ranges are collected under the problem's text, so ignoring one problem leaves the others active
// for the same paragraph.
void SVParagraphWalker::Ignore(const std::string& problem, const SVGenericRange<int>& range)
{
    mIgnored[problem].AddRange(range);
}

bool SVParagraphWalker::IsIgnored(const std::string& problem, const SVGenericRange<int>& range) const
{
    const auto found = mIgnored.find(problem);
    if (found == mIgnored.end())
        return false;
    // One stored range must cover the whole range asked for: 10-20 covers 12-18 but not 15-25.
    return std::any_of(found->second.begin(), found->second.end(), [&range](const SVGenericRange<int>& r) {
        return r.start <= range.start && range.end <= r.end;
    });
}
