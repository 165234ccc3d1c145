/*
 * Finds tracked changes in a script text, shows one in the popover, steps between them and accepts
 * or rejects the one shown. mChangeRange holds the change in the main text; for a change inside a
 * dual dialogue it holds the object's range, and mInnerRange holds the change, counted through
 * both columns. Navigate searches from these two ranges, selects and scrolls to what it finds, and
 * calls ShowPopover, which stores the new ranges for the next step. A search that reaches the end
 * of the text wraps round to the other side.
 */
#include "model/revisions/popover/SVTrackChangesPopoverController.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/revisions/popover/SVTrackedChangeInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Range = SVTrackChangesPopoverController::Range;
using FoundRange = SVTrackChangesPopoverController::FoundRange;

// Scroll so that the range shows, placed as the navigation commands place it.
constexpr int kScrollToShow = 2;

// The slots hold a writer's number, and 0 means that no writer added or deleted the text.
int AddedBy(const style_info& format) { return format.styles[GalleyFormats::kAddedBySlot]; }
int DeletedBy(const style_info& format) { return format.styles[GalleyFormats::kDeletedBySlot]; }
bool IsTracked(const style_info& format) { return AddedBy(format) != 0 || DeletedBy(format) != 0; }

Range NoRange() { return SVTrackChangesPopoverController::NoRange(); }
bool IsNoRange(const Range& range) { return SVTrackChangesPopoverController::IsNoRange(range); }

// A range kept from before an edit may reach past the text now: clamp it (ordered) to [0, size].
Range Clamped(const Range& range, int size)
{
    // The no-range value passes through untouched, since clamping could turn it into a range that
    // looks real.
    if (IsNoRange(range))
        return range;
    // Ends given in the wrong order are swapped as well: {12, 5} in a text of 10 becomes {5, 10}.
    const int start = std::clamp(std::min(range.start, range.end), 0, size);
    const int end = std::clamp(std::max(range.start, range.end), start, size);
    return {start, end, range.flag};
}

// The same change as the format's: a deletion by the same writer, or an insertion by the same
// writer not deleted.
bool SameChange(const style_info& format, const style_info& other)
{
    // A deletion outranks an insertion. Text added by writer 2 and deleted by writer 3 belongs
    // with other text deleted by writer 3, whoever added it.
    if (DeletedBy(format) != 0)
        return DeletedBy(other) == DeletedBy(format);
    return DeletedBy(other) == 0 && AddedBy(other) == AddedBy(format);
}

// The tracked run widened to the whole change it belongs to: the touching runs of the same change
// on either side. Walks out from the run only, so a hover costs what the change's neighbourhood
// holds, not the whole text.
Range Widened(SVGalleyText& text, const Range& run, const style_info& format)
{
    // Callers rely on this answer to learn that the run carries no tracked change.
    if (!IsTracked(format))
        return NoRange();
    Range widened = run;
    {
        SVStyleWalker walker(text, SVRangeSpec(run.end, text.GetTextSize()));
        while (const SVStyleRun* next = walker.Next()) {
            // Only writers are compared, so a bold run and a plain run by the same writer join
            // into one change. The walk stops at the first gap or foreign run.
            if (next->GetStart() != widened.end || !SameChange(format, next->GetFormat()))
                break;
            widened.end = next->GetRange().end;
        }
    }
    {
        // Walking backward meets the nearest run first, so the start can grow step by step until
        // another change or a gap is met.
        SVStyleWalker walker(text, SVRangeSpec(0, run.start), true);
        while (const SVStyleRun* before = walker.Next()) {
            if (before->GetRange().end != widened.start || !SameChange(format, before->GetFormat()))
                break;
            widened.start = before->GetStart();
        }
    }
    return widened;
}

// Answers null for a null text as well as for one that is not a script text.
SVSPText* AsScript(SVGalleyText* text) { return dynamic_cast<SVSPText*>(text); }

// A result other than null therefore also means that the text is a script text, which
// SearchBackward depends on.
std::unique_ptr<SVEmbeddedDualDialogue> DualDialogueAt(SVGalleyText& text, const SVStyleRun& run)
{
    SVSPText* script = AsScript(&text);
    if (!script || !run.GetEmbedRecord())
        return nullptr;
    return SVEmbeddedDualDialogue::At(*script, run.GetStart());
}

// The first (last) tracked change of [from, to] of a column text, widened to whole tracked runs.
Range SearchColumn(SVGalleyText& column, int from, int to, bool backward)
{
    const int size = column.GetTextSize();
    // Callers may pass offsets before the column's start or far past its end; clamping turns these
    // into a valid span.
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    SVStyleWalker walker(column, SVRangeSpec(from, to), backward);
    while (const SVStyleRun* run = walker.Next()) {
        if (IsTracked(run->GetFormat()))
            return Widened(column, run->GetRange(), run->GetFormat());
    }
    return NoRange();
}

// A change in the columns of the dual dialogue, forward from (backward before) an offset counted
// through both columns; the answer counts the same way.
Range SearchColumns(const SVEmbeddedDualDialogue& object, int at, bool backward)
{
    Range found = NoRange();
    object.VisitColumns(
        [&](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition partition) {
            if (!column)
                return kVisitorContinue;
            const int offset = object.GetRangeOffset(partition);
            const int size = column->GetTextSize();
            // Subtracting the column's offset turns the shared count into a place in this column.
            // If the second column has offset 12, an `at` of 15 searches it forward from 3 or
            // backward from 3 to 0.
            const Range inColumn = backward ? SearchColumn(*column, 0, at - offset, true)
                                            : SearchColumn(*column, at - offset, size, false);
            // A column lying wholly on the wrong side of `at` is passed over. Going forward from
            // 15, a first column with offset 0 and size 10 has nothing left to search.
            if (IsNoRange(inColumn) || (backward && at - offset <= 0) || (!backward && at - offset >= size))
                return kVisitorContinue;
            found = {inColumn.start + offset, inColumn.end + offset};
            return kVisitorStop;
        },
        backward);
    return found;
}

// The first change of the span walking forward; the dual dialogue at the span's start is
// searched after the inner range when one is given.
FoundRange SearchForward(SVGalleyText& text, const Range& span, const Range& inner)
{
    if (span.IsEmpty())
        return {NoRange(), NoRange()};
    SVStyleWalker walker(text, SVRangeSpec(span.start, span.end));
    while (const SVStyleRun* run = walker.Next()) {
        if (const std::unique_ptr<SVEmbeddedDualDialogue> object = DualDialogueAt(text, *run)) {
            // Only the object at the span's start can hold the change already shown, so only there
            // does the search begin behind it. Later objects are searched from their beginning.
            const int from = !IsNoRange(inner) && run->GetStart() == span.start ? inner.end : 0;
            const Range found = SearchColumns(*object, from, false);
            if (!IsNoRange(found)) {
                Range objectRun = run->GetRange();
                // The object is reported as two characters, the length Navigate also assumes. A
                // run of one character, such as {40, 41}, becomes {40, 42}.
                if (run->GetLength() != 2)
                    ++objectRun.end;
                return {objectRun, found};
            }
        }
        // Reached also for an object without changes in its columns, whose own format may still be
        // tracked.
        if (IsTracked(run->GetFormat()))
            return {Widened(text, run->GetRange(), run->GetFormat()), NoRange()};
    }
    return {NoRange(), NoRange()};
}

// The last change of the span walking backward; the dual dialogue at the span's end is searched
// before the inner range when one is given.
FoundRange SearchBackward(SVGalleyText& text, const Range& span, const Range& inner)
{
    if (span.IsEmpty())
        return {NoRange(), NoRange()};
    SVSPText* script = AsScript(&text);
    SVStyleWalker walker(text, SVRangeSpec(span.start, span.end), true);
    while (const SVStyleRun* run = walker.Next()) {
        if (const std::unique_ptr<SVEmbeddedDualDialogue> object = DualDialogueAt(text, *run)) {
            // The script pointer cannot be null here, because DualDialogueAt finds an object only
            // in a script text. An object tracked as a whole counts as one change, so its columns
            // are not entered.
            if (script->IsEntirelyTrackedDD(run->GetRange(), nullptr))
                return {Widened(text, run->GetRange(), run->GetFormat()), NoRange()};
            const bool fromInner = !IsNoRange(inner) && run->GetRange().end == span.end;
            // The large value means "from the end"; SearchColumn brings it down to the column's
            // size.
            const int before = fromInner ? inner.start : INT_MAX / 2;
            const Range found = SearchColumns(*object, before, true);
            if (!IsNoRange(found)) {
                Range objectRun = run->GetRange();
                // Walking backward, the missing character is taken on the near side of the start:
                // {41, 42} becomes {40, 42}.
                if (run->GetLength() != 2)
                    --objectRun.start;
                return {objectRun, found};
            }
        }
        if (IsTracked(run->GetFormat()))
            return {Widened(text, run->GetRange(), run->GetFormat()), NoRange()};
    }
    return {NoRange(), NoRange()};
}

// The style run holding the offset (the one before it at the text's end), with its format.
std::optional<SVTrackChangesPopoverController::Range> RunAt(SVGalleyText& text, int offset, style_info& format)
{
    const int size = text.GetTextSize();
    if (size == 0)
        return std::nullopt;
    // An offset at the end of the text takes the last character: in a text of 10, offset 10
    // becomes 9.
    offset = std::clamp(offset, 0, size - 1);
    Range run;
    {
        SVStyleWalker walker(text, SVRangeSpec(offset, size));
        const SVStyleRun* after = walker.Next();
        if (!after)
            return std::nullopt;
        run = after->GetRange();
        format = after->GetFormat();
    }
    // The first walk begins at the offset, so a second one goes back to pick up the part of the
    // run before it. The parts join when they touch and have the same writers; embedded objects
    // are never joined to their neighbours.
    if (offset > 0 && !gal_format_embed(&format)) {
        SVStyleWalker walker(text, SVRangeSpec(0, offset), true);
        const SVStyleRun* before = walker.Next();
        if (before && !before->GetEmbedRecord() && AddedBy(before->GetFormat()) == AddedBy(format) &&
            DeletedBy(before->GetFormat()) == DeletedBy(format) && before->GetRange().end == run.start)
            run.start = before->GetStart();
    }
    return run;
}

// The character format where the range starts: the format common to a one-change range.
style_info FormatOf(SVGalleyText& text, const Range& range)
{
    style_info format{};
    // An empty range still reads the one character at its start. If the walker finds no run, the
    // zeroed format reads as untracked.
    SVStyleWalker walker(text, SVRangeSpec(range.start, std::max(range.end, range.start + 1)));
    if (const SVStyleRun* run = walker.Next())
        format = run->GetFormat();
    return format;
}

bool Contains(const SVGenericRect<int>& rect, const SVGenericPoint<int>& point)
{
    // The left and top edges belong to the rectangle, the right and bottom edges do not: with x 5
    // and width 10, points 5 to 14 are inside.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

SVGenericRect<int> Scaled(const SVGenericRect<int>& rect, int thousandths)
{
    // The product is formed in 64 bits so that large coordinates do not overflow, and the division
    // drops the fraction: 33 at 1500 thousandths gives 49.
    auto scale = [&](int value) { return static_cast<int>(static_cast<long long>(value) * thousandths / 1000); };
    return {scale(rect.x), scale(rect.y), scale(rect.width), scale(rect.height)};
}

} // namespace

SVTrackChangesPopoverController::~SVTrackChangesPopoverController() = default;

// Fills in the change's writer, text and rectangle and hands them to DisplayChange. The answer is
// the range really shown, which the caller keeps, or no range when the change is untracked, lies
// elsewhere than the point, or is not displayed.
Range SVTrackChangesPopoverController::PresentTrackedRange(SVGalleyText& text, const Range& range,
                                                           const style_info& format, const RectOf& rectOf,
                                                           bool widen, const SVGenericPoint<int>* point, bool delayed)
{
    SVTrackedChangeInfo info;
    info.style = format;
    // For text that one writer added and another deleted, the writer named is the one who deleted
    // it.
    const int number = DeletedBy(format) != 0 ? DeletedBy(format) : AddedBy(format);
    if (SVChangeTracker* tracker = text.GetChangeTracker())
        info.writer = tracker->GetWriterManager().GetWriter(number);
    const Range shown = widen ? Widened(text, range, format) : range;
    if (IsNoRange(shown))
        return NoRange();
    info.text = GetChangeText(&text, shown);
    // Columns of a dual dialogue need rectOf, because their rectangles have to be moved into the
    // view's coordinates; otherwise the text measures the range itself.
    info.rect = rectOf ? rectOf(shown) : text.GetTextRect(SVRangeSpec(shown.start, shown.end), true, true);
    // An offset found from a point does not prove that the pointer is over the change, so the
    // point must also lie in its rectangle.
    if (point && !Contains(info.rect, *point))
        return NoRange();
    return DisplayChange(info, delayed) ? shown : NoRange();
}

// Works from the range when one is given, otherwise from the run under the point; with neither it
// answers false. The stored ranges change only after the run has been resolved, so an early
// refusal leaves the last change in place.
bool SVTrackChangesPopoverController::ShowPopover(SVSPText* text, const SVGenericPoint<int>* point,
                                                  const Range* range, const Range* innerRange, bool delayed)
{
    if (!text)
        return false;
    const int size = text->GetTextSize();
    Range run = NoRange();
    style_info format{};
    if (range) {
        if (IsNoRange(*range))
            return false;
        run = Clamped(*range, size);
        if (run.IsEmpty())
            return false;
        format = FormatOf(*text, run);
    } else if (point) {
        const std::optional<Range> found = RunAt(*text, text->GetOffsetAtViewPoint(*point), format);
        if (!found)
            return false;
        run = *found;
    }
    if (IsNoRange(run) || run.IsEmpty())
        return false;
    mScrollOrigin = text->GetScrollPosition();
    if (point)
        mMousePoint = *point;

    // A single character followed by a wholly tracked dual dialogue shows the dual dialogue
    // instead. For the run {20, 21} this tests {21, 23}, which must fit in the text. The nested
    // call gets a run of two characters, so it cannot come back here.
    if (run.end - run.start == 1 && run.start + 3 <= size && text->IsEntirelyTrackedDD({run.start + 1, run.start + 3}, nullptr)) {
        const Range object(run.start + 1, run.start + 3);
        return ShowPopover(text, nullptr, &object, nullptr, delayed);
    }
    // Must come before the embed test below, which would look for separate changes in the columns.
    // Widening is off, so the object is not merged with tracked text beside it.
    if (text->IsEntirelyTrackedDD(run, nullptr)) {
        if (IsNoRange(PresentTrackedRange(*text, run, format, nullptr, false, point, delayed)))
            return false;
        mChangeRange = run;
        mInnerRange = NoRange();
        return true;
    }
    if (gal_format_embed(&format))
        return ShowInDualDialogue(*text, run, point, innerRange, delayed);
    // Moving onto untracked text takes away a popover that is still showing another change.
    if (!IsTracked(format)) {
        Hide();
        return false;
    }
    const Range shown = PresentTrackedRange(*text, run, format, nullptr, true, point, delayed);
    if (IsNoRange(shown))
        return false;
    mChangeRange = shown;
    // A leftover inner range would make the next search start inside a dual dialogue that is no
    // longer the current change.
    mInnerRange = NoRange();
    return true;
}

// Shows the change of one column, chosen by the inner range when a usable one is given and
// otherwise by the point.
bool SVTrackChangesPopoverController::ShowInDualDialogue(SVSPText& text, const Range& run,
                                                         const SVGenericPoint<int>* point, const Range* innerRange,
                                                         bool delayed)
{
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, run.start);
    if (!object)
        return false;
    const SVGenericRect<int> objectRect = text.GetTextRect(SVRangeSpec(run.start, run.end), true, true);
    const int scale = text.GetScale();
    auto rectIn = [&](SVGalleyText& column, SVEmbeddedDualDialoguePartition partition) {
        // The partition is copied because it is a parameter of the outer lambda and is gone by the
        // time the inner one runs.
        return [&, partition](const Range& range) {
            // Column rectangles are unscaled and start at the object's corner. With scale 1500 and
            // the object at x 100, a column x of 20 becomes 30 and then 130 in the view.
            SVGenericRect<int> rect = Scaled(object->GetColumnRangeRect(column, range, partition), scale);
            rect.x += objectRect.x;
            rect.y += objectRect.y;
            return rect;
        };
    };
    Range presented = NoRange();
    if (innerRange && !IsNoRange(*innerRange) && !innerRange->IsEmpty()) {
        object->VisitColumns([&](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition partition) {
            if (!column)
                return kVisitorContinue;
            const int offset = object->GetRangeOffset(partition);
            const int size = column->GetTextSize();
            const Range inColumn(innerRange->start - offset, innerRange->end - offset);
            // The column is chosen by where the range starts. An inner range {15, 18} skips a
            // first column of size 10 and becomes {3, 6} in a second one with offset 12.
            if (inColumn.start < 0 || inColumn.start >= size)
                return kVisitorContinue;
            const Range clamped = Clamped(inColumn, size);
            const style_info format = FormatOf(*column, clamped);
            if (IsTracked(format)) {
                const Range shown =
                    PresentTrackedRange(*column, clamped, format, rectIn(*column, partition), true, nullptr, delayed);
                if (!IsNoRange(shown))
                    presented = {shown.start + offset, shown.end + offset};
            }
            return kVisitorStop;
        });
    } else if (point) {
        SVGenericPoint<int> inObject(point->x - objectRect.x, point->y - objectRect.y);
        // Undoes the scaling done in rectIn: 50 view units at scale 1500 become 33 object units.
        // The test also keeps a zero scale from causing a division by zero.
        if (scale > 0)
            inObject = {inObject.x * 1000 / scale, inObject.y * 1000 / scale};
        object->VisitPositionAtPoint(inObject, [&](const SVGenericPoint<int>&, int, SVGalleyText&, int columnOffset,
                                                   int, SVEmbeddedDualDialoguePartition partition) {
            SVGalleyText* column = object->GetColumnText(partition);
            if (!column)
                return kVisitorStop;
            style_info format{};
            const std::optional<Range> at = RunAt(*column, columnOffset, format);
            if (at && IsTracked(format)) {
                const Range shown =
                    PresentTrackedRange(*column, *at, format, rectIn(*column, partition), true, point, delayed);
                const int offset = object->GetRangeOffset(partition);
                if (!IsNoRange(shown))
                    presented = {shown.start + offset, shown.end + offset};
            }
            return kVisitorStop;
        });
    } else {
        return false;
    }
    mChangeRange = run;
    if (IsNoRange(presented)) {
        Hide();
        // Written again after Hide, so that this object remains the place to search from whatever
        // Hide does to the stored range.
        mChangeRange = run;
        return false;
    }
    mInnerRange = presented;
    return true;
}

std::string SVTrackChangesPopoverController::GetChangeText(SVGalleyText* text, const Range& range)
{
    if (!text || IsNoRange(range))
        return {};
    const Range clamped = Clamped(range, text->GetTextSize());
    // Three characters may be a line break followed by a wholly tracked dual dialogue, such as
    // {20, 23} with the object at {21, 23}. The text shown is then that of the left column; if any
    // part of the test fails, the plain text of the range is used.
    if (SVSPText* script = AsScript(text); script && clamped.end - clamped.start == 3) {
        const char16_t first = script->GetCharacterAt(clamped.start);
        const Range object(clamped.start + 1, clamped.end);
        if ((first == 13 || first == 10) && script->IsEntirelyTrackedDD(object, nullptr)) {
            if (const std::unique_ptr<SVEmbeddedDualDialogue> dd = SVEmbeddedDualDialogue::At(*script, object.start)) {
                if (SVGalleyText* left = dd->GetLeftText()) {
                    std::string columnText = left->GetText(SVRangeSpec(0, left->GetTextSize()), 0, 0, 0, 0);
                    sv::Trim(columnText, sv::kTrimSet);
                    return columnText;
                }
            }
        }
    }
    std::string shown = text->GetText(SVRangeSpec(clamped.start, clamped.end), 0, 0, 0, 0);
    sv::Trim(shown, sv::kTrimSet);
    return shown;
}

SVTrackChangesPopoverController::Range SVTrackChangesPopoverController::SearchStart(SVGalleyText& text)
{
    // With no change stored yet, the search starts at the selection. The selection is stored as
    // well, so a second search does not depend on where the caret has gone since.
    if (IsNoRange(mChangeRange))
        mChangeRange = text.GetRange(SVSelectionRangeSpec());
    return Clamped(mChangeRange, text.GetTextSize());
}

SVTrackChangesPopoverController::FoundRange SVTrackChangesPopoverController::GetNextTrackedRange(SVGalleyText* text,
                                                                                                 style_info&)
{
    if (!text)
        return {NoRange(), NoRange()};
    const int textEnd = text->GetTextSize();
    const Range current = SearchStart(*text);
    FoundRange found{NoRange(), NoRange()};
    // While a change inside a dual dialogue is current, the span starts at the object itself, so
    // that the rest of its columns is searched before the text after it.
    if (!IsNoRange(mInnerRange))
        found = SearchForward(*text, {current.start, textEnd}, mInnerRange);
    else if (current.end < textEnd)
        found = SearchForward(*text, {current.end, textEnd}, NoRange());
    // Wraps round up to and including the current change, so a text with a single change finds it
    // again. With {40, 50} current in a text of 100, the spans are [50, 100] and then [0, 50].
    if (IsNoRange(found.first))
        found = SearchForward(*text, {0, current.end}, NoRange());
    return found;
}

SVTrackChangesPopoverController::FoundRange
SVTrackChangesPopoverController::GetPreviousTrackedRange(SVGalleyText* text, style_info&)
{
    if (!text)
        return {NoRange(), NoRange()};
    const int textEnd = text->GetTextSize();
    const Range current = SearchStart(*text);
    FoundRange found{NoRange(), NoRange()};
    if (!IsNoRange(mInnerRange))
        found = SearchBackward(*text, {0, current.end}, mInnerRange);
    else if (current.start > 0)
        found = SearchBackward(*text, {0, current.start}, NoRange());
    // Wraps round from the other side: with {40, 50} current in a text of 100, the spans are [0,
    // 40] and then [40, 100].
    if (IsNoRange(found.first))
        found = SearchBackward(*text, {current.start, textEnd}, NoRange());
    return found;
}

void SVTrackChangesPopoverController::Navigate(SVSPText* text, bool backward)
{
    if (!text)
        return;
    style_info unused{};
    const auto [found, inner] = backward ? GetPreviousTrackedRange(text, unused) : GetNextTrackedRange(text, unused);
    if (IsNoRange(found))
        return;
    // For a change inside a dual dialogue only a caret is set, at the object's near edge in the
    // direction of travel; the object's range is worked out again from that caret below.
    if (!IsNoRange(inner))
        text->SetSelection(SVRangeSpec(backward ? found.end : found.start), true);
    else
        text->SetSelection(SVRangeSpec(found.start, found.end), true);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification(SVGalleyTextNotifications::kSelectionChanged, text);
    center.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged, text);
    const Range before = text->GetRange(SVSelectionRangeSpec());
    if (SVGalleyTextScroller* scroller = text->GetScroller())
        scroller->ScrollRangeIntoView(kScrollToShow, SVRangeSpec(before.start, before.end));
    // Read again after the notifications and the scrolling, so that the popover uses the selection
    // as it stands now.
    const Range selection = text->GetRange(SVSelectionRangeSpec());
    if (!IsNoRange(inner)) {
        // Going backward the caret stands behind the object, so 42 gives {40, 42}; going forward
        // it stands before it, so 40 gives {40, 42}.
        const Range object = backward ? Range(selection.start - 2, selection.start) : Range(selection.start, selection.start + 2);
        ShowPopover(text, nullptr, &object, &inner, false);
    } else {
        ShowPopover(text, nullptr, &selection, nullptr, false);
    }
}

void SVTrackChangesPopoverController::ReshowIfShown(SVSPText* text)
{
    if (!IsShown())
        return;
    // Copies are passed because ShowPopover writes both members while it still reads the ranges
    // through its pointers.
    const Range range = mChangeRange;
    const Range inner = mInnerRange;
    ShowPopover(text, nullptr, &range, &inner, false);
}

void SVTrackChangesPopoverController::HideIfSelectionOutside(const Range& selection)
{
    // A selection that just reaches the edges keeps the popover. For the change {40, 50}, {40, 50}
    // stays while {39, 45} and {45, 51} hide it.
    if (selection.start < mChangeRange.start || mChangeRange.end < selection.end)
        Hide();
}

void SVTrackChangesPopoverController::AcceptShownChange(SVSPText* text) { ResolveShownChange(text, true); }

void SVTrackChangesPopoverController::RejectShownChange(SVSPText* text) { ResolveShownChange(text, false); }

void SVTrackChangesPopoverController::ResolveShownChange(SVSPText* text, bool accept)
{
    if (!text || IsNoRange(mChangeRange))
        return;
    // The text may have changed since the change was shown: never hand the engine a range past
    // its end.
    const Range change = Clamped(mChangeRange, text->GetTextSize());
    if (change.IsEmpty())
        return;
    if (accept)
        text->AcceptTrackedChange(change, mInnerRange);
    else
        text->RejectTrackedChange(change, mInnerRange);
    if (!IsNoRange(mInnerRange))
        mInnerRange = {mInnerRange.start, mInnerRange.start};
}

// Tells whether the pointer has left the rectangle and the corridor between it and the anchor. The
// corridor lies between two lines of opposite slope through the ends of one vertical edge of the
// rectangle; the first also passes through the anchor.
bool SVTrackChangesPopoverController::IsOutsideHoverZone(const SVGenericPoint<int>& point,
                                                         const SVGenericRect<int>& rect,
                                                         const SVGenericPoint<int>& anchor) const
{
    if (!IsShown())
        return true;
    const int px = point.x, py = point.y;
    const int rx = rect.x, ry = rect.y, rw = rect.width, rh = rect.height;
    const int ax = anchor.x, ay = anchor.y;
    int l = 0;
    int m = 0;
    bool band = false; // step 5: the pointer must lie within R's height
    bool leftSide = false;
    if (px < rx) {
        // The pointer is left of the rectangle but the anchor is not, so the pointer cannot be on
        // the way between them.
        if (rx < ax)
            return true;
        leftSide = true;
    } else {
        if (px < rx + rw && ry <= py && py < ry + rh)
            return false;
        if (ax <= rx) {
            leftSide = true;
        } else {
            if (px > ax)
                return true;
            if (ry > ay) {
                // `l` is the x of the edge the lines run through, and `m` is chosen so that rx + m
                // equals l. When the rectangle's top has a greater y than the anchor, the edge far
                // from the anchor is used, otherwise the near one together with the height test.
                l = rx;
                m = 0;
            } else {
                band = true;
                l = rx + rw;
                m = rw;
            }
        }
    }
    if (leftSide) {
        // With the anchor on the left, the corridor runs from the anchor to the rectangle's right
        // edge.
        if (px < ax || px > rx + rw)
            return true;
        if (ry >= ay) {
            l = rx + rw;
            m = rw;
        } else {
            band = true;
            l = rx;
            m = 0;
        }
    }
    if (band && (py < ry || py > ry + rh))
        return true;
    // The slope below divides by ax - l, so an anchor level with the edge is answered here.
    if (ax == l)
        return true;
    const double o = static_cast<double>(ay - ry) / static_cast<double>(ax - l);
    const double x = px;
    const double y = py;
    // For a rectangle at (100, 50) sized 80 by 60 and an anchor at (40, 80), l is 100 and the
    // slope -0.5. At x 70 the lines give 65 and 95, so (70, 80) is still inside and (70, 60) is
    // outside.
    return !(y >= o * x + (ry - l * o) && y <= -o * x + (rx + m) * o + (ry + rh));
}
