// Tracked changes of a text: style runs whose format carries the number of the writer who
// inserted them (slot 31) or deleted them (slot 32), each with a time.

#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <mutex>
#include <optional>

namespace {

using Ranges = std::vector<SVGenericRange<int>>;

// Zero in a slot means no such change. A run can carry both numbers, when text inserted by one
// writer was deleted by another.
int AddedBy(const style_info& format) { return format.styles[GalleyFormats::kAddedBySlot]; }
int DeletedBy(const style_info& format) { return format.styles[GalleyFormats::kDeletedBySlot]; }
bool HoldsObject(const style_info& format) { return gal_format_embed(&format) != nullptr; }

// Appends the range, joined to the last one when they touch.
void Add(Ranges& ranges, int start, int end)
{
    // Runs arrive in text order, so only the last range can touch the new one: 3..5 followed by
    // 5..9 becomes 3..9 and is then edited in one engine call.
    if (!ranges.empty() && ranges.back().end == start)
        ranges.back().end = end;
    else
        ranges.emplace_back(start, end);
}

// An all-zero format serves two purposes: as a value it erases the fields the mask selects, and as
// a mask it selects nothing until single fields are set to -1.
style_info Cleared()
{
    style_info format{};
    return format;
}

int64_t Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace

// Lists the style runs that meet the range, clipped to it, with a copy of each format. Untracked
// runs are listed too, so callers test the slots themselves. Because of the clipping, an edit made
// from the result never reaches outside the range asked for.
std::vector<SVGalleyText::TrackedRun> SVGalleyText::ReadTrackedRuns(const SVGenericRange<int>& range) const
{
    std::vector<TrackedRun> found;
    std::scoped_lock lock(GetMutex());
    const gal_locked<galley_rec> doc(GetGalleyRef());
    const int64_t size = doc->text_size;
    // The last entry of the run table is not read as a run; the final run ends at the text size
    // instead.
    const int64_t entries = gal_get_memory_size(doc->style_runs) - 1;
    const int64_t formats = gal_get_memory_size(doc->styles);
    // At least one format must exist, because format 0 is the fallback for a run whose index is
    // out of bounds.
    if (entries < 1 || formats < 1)
        return found;
    const gal_locked<style_run> runs(doc->style_runs);
    const gal_locked<style_info> styles(doc->styles);
    for (int64_t i = 0; i < entries; ++i) {
        // Offsets past the text's end are pulled back to it. A run lying wholly beyond it becomes
        // empty and is skipped below.
        const int64_t start = std::min(runs[i].offset, size);
        const int64_t end = i + 1 == entries ? size : std::min(runs[i + 1].offset, size);
        // Run offsets ascend, so no later run can meet the range either.
        if (start >= range.end)
            break;
        if (end <= range.start || end <= start)
            continue;
        const int64_t format = runs[i].index < formats ? runs[i].index : 0;
        found.push_back({static_cast<int>(std::max<int64_t>(start, range.start)),
                         static_cast<int>(std::min<int64_t>(end, range.end)), styles[format]});
    }
    return found;
}

// Deletes the ranges for good and answers how many units went. The ranges must be ascending and
// must not overlap, as Add builds them from runs in text order.
int SVGalleyText::RemoveTrackedRanges(const std::vector<SVGenericRange<int>>& ranges)
{
    int removed = 0;
    std::scoped_lock lock(GetMutex());
    // Going from the back keeps the offsets still to be used valid: with 2..4 and 6..9, deleting
    // 6..9 first leaves 2..4 in place, and the answer is 5. From the front, the second range would
    // be off by 2.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        // Announced before the deletion, while the text to be removed is still there.
        SVGalleyUndoCodes::NotifyRemoval(*this, it->start, it->end);
        const gal_select_pair pair{it->start, it->end};
        gal_delete(GetGalleyRef(), &pair, ShouldLock(true) ? gal_draw_choose : gal_draw_none);
        removed += it->end - it->start;
    }
    // Posted once for all ranges together, and not at all when nothing was removed.
    if (removed > 0) {
        PostNotification(SVGalleyTextNotifications::kTextChanged);
        PostNotification(SVGalleyTextNotifications::kMaxScrollChanged);
    }
    return removed;
}

// Writes the fields of `value` that are -1 in `mask` to every range and leaves the other fields of
// each run alone. The text's length does not change, so offsets gathered before the call still
// hold after it.
void SVGalleyText::SetTrackedFields(const std::vector<SVGenericRange<int>>& ranges, const style_info& value,
                                    const style_info& mask)
{
    // Returning here also keeps an empty list from announcing an undo step.
    if (ranges.empty())
        return;
    std::scoped_lock lock(GetMutex());
    NotifyUndoStep(SVGalleyUndoCodes::kFormatsWillChange, nullptr);
    for (const SVGenericRange<int>& range : ranges) {
        const gal_select_pair pair{range.start, range.end};
        gal_set_style_info(GetGalleyRef(), &pair, &value, &mask, ShouldLock(true) ? gal_draw_choose : gal_draw_none);
    }
}

bool SVGalleyText::IsTrackingChanges() const
{
    return mChangeTracker && mChangeTracker->GetState() == SVChangeTracker::kTrackingOn;
}

// Looks at the marks in the formats and not at the tracker, so changes left in the text count even
// when tracking is off or there is no tracker.
bool SVGalleyText::HasTrackedChanges() const
{
    const std::vector<TrackedRun> runs = ReadTrackedRuns({0, GetTextSize()});
    return std::any_of(runs.begin(), runs.end(),
                       [](const TrackedRun& run) { return AddedBy(run.format) != 0 || DeletedBy(run.format) != 0; });
}

// Makes the changes in the range final: inserted text loses its mark and deleted text is removed.
// Answers the ordered, clamped range shortened by what went: 0..20 with a deletion at 5..8 gives
// 0..17.
SVGenericRange<int> SVGalleyText::AcceptTrackedChanges(const SVGenericRange<int>& range)
{
    // Held from reading the runs to the last edit, so that the offsets stay true. The methods
    // called below lock again, so the mutex has to be recursive.
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> clamped = OrderedClampedRange(range, GetTextSize());
    Ranges removals;
    Ranges additions;
    for (const TrackedRun& run : ReadTrackedRuns(clamped)) {
        // Deletion is tested first: text that was inserted and then deleted goes away when both
        // changes are accepted.
        if (DeletedBy(run.format) != 0)
            Add(removals, run.start, run.end);
        else if (AddedBy(run.format) != 0)
            Add(additions, run.start, run.end);
    }
    style_info mask = Cleared();
    mask.styles[GalleyFormats::kAddedBySlot] = -1;
    mask.tracked_addition_timestamp = -1;
    // Marks are cleared before text is removed, because a removal would shift the offsets in
    // `additions`.
    SetTrackedFields(additions, Cleared(), mask);
    const int removed = RemoveTrackedRanges(removals);
    return {clamped.start, clamped.end - removed, clamped.flag};
}

// The mirror of AcceptTrackedChanges: inserted text is removed, and deleted text stays and loses
// its deletion mark. The answered range shrinks in the same way.
SVGenericRange<int> SVGalleyText::RejectTrackedChanges(const SVGenericRange<int>& range)
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> clamped = OrderedClampedRange(range, GetTextSize());
    Ranges removals;
    Ranges deletions;
    for (const TrackedRun& run : ReadTrackedRuns(clamped)) {
        // Embedded objects keep their own tracked state.
        if (HoldsObject(run.format))
            continue;
        // Insertion is tested first here: text that was inserted and then deleted was not there
        // before either change, so it is removed rather than restored.
        if (AddedBy(run.format) != 0)
            Add(removals, run.start, run.end);
        else if (DeletedBy(run.format) != 0)
            Add(deletions, run.start, run.end);
    }
    style_info mask = Cleared();
    mask.styles[GalleyFormats::kDeletedBySlot] = -1;
    mask.tracked_deletion_timestamp = -1;
    SetTrackedFields(deletions, Cleared(), mask);
    const int removed = RemoveTrackedRanges(removals);
    return {clamped.start, clamped.end - removed, clamped.flag};
}

// Deletes the range as a tracked change and answers how many units really left the text, which
// callers subtract to place the caret. Text that is only marked does not count, so 0 can also mean
// that everything was marked. A writer below 1 stands for the current writer.
int SVGalleyText::TrackDeleteText(const SVGenericRange<int>& range, short writer, int direction)
{
    if (!mChangeTracker)
        return 0;
    SVWriterManager& writers = mChangeTracker->GetWriterManager();
    const int number = writer >= 1 ? writer : writers.GetCurrentWriterNumber();
    // A writer without a number cannot own a tracked deletion.
    if (number < 1)
        return 0;
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> clamped = OrderedClampedRange(range, GetTextSize());
    if (clamped.IsEmpty())
        return 0;

    // Text the same writer inserted while tracking goes for good; the rest stays, marked.
    Ranges own;
    Ranges marks;
    for (const TrackedRun& run : ReadTrackedRuns(clamped)) {
        // Text already marked as deleted keeps its first writer and time.
        if (DeletedBy(run.format) != 0)
            continue;
        // Another writer's insertion takes the else branch: it gets a deletion mark and keeps its
        // insertion mark, so both can still be accepted or rejected.
        if (AddedBy(run.format) == number)
            Add(own, run.start, run.end);
        else
            Add(marks, run.start, run.end);
    }
    style_info value = Cleared();
    value.styles[GalleyFormats::kDeletedBySlot] = static_cast<int16_t>(number);
    value.tracked_deletion_timestamp = Now();
    style_info mask = Cleared();
    mask.styles[GalleyFormats::kDeletedBySlot] = -1;
    mask.tracked_deletion_timestamp = -1;
    // Marking comes before removal, while the offsets in `marks` still fit the text.
    SetTrackedFields(marks, value, mask);
    const int removed = RemoveTrackedRanges(own);
    // RemoveTrackedRanges posts this itself when it removes something, so it is posted here only
    // when the change was marks alone.
    if (!marks.empty() && removed == 0)
        PostNotification(SVGalleyTextNotifications::kTextChanged);

    const SVGenericRange<int> left(clamped.start, clamped.end - removed, clamped.flag);
    const int caret = direction == SVGalleyUndoCodes::kTrackForward ? left.end : left.start;
    DidTrackDelete(left, caret, writers.GetWriter(number).GetName());
    return removed;
}

// TrackDeleteText calls this last, with the range that is left, the caret position for its
// direction and the writer's name. This definition does nothing with them.
void SVGalleyText::DidTrackDelete(const SVGenericRange<int>&, int, const std::string&) {}

void SVGalleyText::SetTrackChangesState(unsigned char state, bool acceptPending)
{
    if (!mChangeTracker)
        return;
    // Lives until the method returns, so that resolving the pending changes and switching the
    // state fall into one recording scope. A state other than on or off opens none.
    std::optional<SVUndoRecordingScope> step;
    if (state == SVChangeTracker::kTrackingOn)
        step.emplace(this, SVGalleyUndoCodes::kActionTrackingOn);
    else if (state == SVChangeTracker::kTrackingOff)
        step.emplace(this, SVGalleyUndoCodes::kActionTrackingOff);
    // Switching off leaves no marks pending in the text: they are accepted or rejected over its
    // full length before the tracker's state changes.
    if (state == SVChangeTracker::kTrackingOff)
        ResolvePendingChanges(acceptPending);
    mChangeTracker->SetState(state);
}

void SVGalleyText::ResolvePendingChanges(bool accept)
{
    const SVGenericRange<int> all(0, GetTextSize());
    if (accept)
        AcceptTrackedChanges(all);
    else
        RejectTrackedChanges(all);
}

// Grows a range or caret to the whole tracked change it meets, which may reach past the range on
// both sides. `out` receives the format of the run first met and is left untouched when nothing is
// found.
SVGenericRange<int> SVGalleyText::ExpandTrackedRange(const SVGenericRange<int>& range, style_info* out) const
{
    // Start greater than end, which no found change can have, tells callers that there is none.
    constexpr SVGenericRange<int> kNone(INT_MAX, 0);
    std::scoped_lock lock(GetMutex());
    const int size = GetTextSize();
    const std::vector<TrackedRun> runs = ReadTrackedRuns({0, size});
    const SVGenericRange<int> clamped = OrderedClampedRange(range, size);
    auto tracked = [](const TrackedRun& run) { return AddedBy(run.format) != 0 || DeletedBy(run.format) != 0; };
    // The first tracked run the range meets; a caret meets the run after it, else the one before.
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < runs.size() && !found; ++i) {
        const TrackedRun& run = runs[i];
        const bool meets = clamped.IsEmpty() ? run.start <= clamped.start && clamped.start < run.end
                                             : run.start < clamped.end && clamped.start < run.end;
        if (meets && tracked(run))
            found = i;
    }
    // At a caret between a tracked run 2..5 and plain text from 5, the first loop finds nothing
    // and this one takes 2..5. It also serves a caret at the text's end, which no run contains.
    if (!found && clamped.IsEmpty()) {
        for (std::size_t i = 0; i < runs.size() && !found; ++i) {
            if (runs[i].end == clamped.start && tracked(runs[i]))
                found = i;
        }
    }
    if (!found)
        return kNone;

    // The same kind of change by the same writer: a deletion, or an insertion not deleted.
    const style_info& format = runs[*found].format;
    const bool deletion = DeletedBy(format) != 0;
    const int number = deletion ? DeletedBy(format) : AddedBy(format);
    // Times are not compared, so neighbouring changes one writer made at different moments count
    // as one. For a deletion the insertion slot is ignored as well.
    auto same = [&](const TrackedRun& run) {
        return deletion ? DeletedBy(run.format) == number : DeletedBy(run.format) == 0 && AddedBy(run.format) == number;
    };
    std::size_t first = *found;
    std::size_t last = *found;
    while (first > 0 && runs[first - 1].end == runs[first].start && same(runs[first - 1]))
        --first;
    while (last + 1 < runs.size() && runs[last + 1].start == runs[last].end && same(runs[last + 1]))
        ++last;
    if (out)
        *out = format;
    return {runs[first].start, runs[last].end};
}

namespace {

// Engine character classes of units that continue the character before them.
constexpr int64_t kContinuationClasses = 0x3000;

// Whether the unit at the offset belongs to the character before it, so that a cut there would
// split that character. False at both ends of the text, which stops the callers' loops.
bool ContinuesCluster(const SVGalleyText& text, int offset)
{
    if (offset <= 0 || offset >= text.GetTextSize())
        return false;
    if (gal_is_low_surrogate(text.GetCharacterAt(offset)) && gal_is_high_surrogate(text.GetCharacterAt(offset - 1)))
        return true;
    return (gal_char_class_at(text.GetGalleyRef(), offset, kContinuationClasses) & kContinuationClasses) != 0;
}

} // namespace

// Applies a key press to the text under tracking. Answers 0 only for backspace and forward delete
// while tracking is on, which are dealt with here; otherwise 1, and the key's own character is not
// inserted here.
int SVGalleyText::TrackTypedKey(char16_t key, short writer)
{
    if (!mChangeTracker)
        return 1;
    const short number = ResolveWriter(writer);
    if (mChangeTracker->GetState() != SVChangeTracker::kTrackingOn)
        return 1;
    std::scoped_lock lock(GetMutex());
    const gal_control_chars& controls = gal_get_globals(GetGalleyRef())->controls;
    const bool backspace = key == controls.backspace_char;
    const bool forwardDelete = key == controls.delete_char;
    const bool arrow = key == controls.left_arrow_char || key == controls.right_arrow_char ||
                       key == controls.up_arrow_char || key == controls.down_arrow_char;
    SVGenericRange<int> range = OrderedClampedRange(GetSelectionRange(), GetTextSize());
    // Arrow keys delete nothing, and a character typed at a caret replaces nothing, so there is no
    // text to mark.
    if (arrow || (range.IsEmpty() && !backspace && !forwardDelete))
        return 1;

    const int size = GetTextSize();
    // The paragraph end that closes the range stays unmarked (unless it ends the text).
    const auto keepParagraphEnd = [this, size](SVGenericRange<int>& r, bool needsInnerStart) {
        // A range of one unit is left whole, so a paragraph end selected alone can still be
        // marked.
        if (r.end - r.start < 2 || r.end >= size)
            return;
        // With paragraphs 0..6 and 6..10, a range 2..6 ends where its last unit's paragraph ends
        // and becomes 2..5.
        const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(this, r.end - 1, 0);
        if (last.end != r.end)
            return;
        // For the delete keys, a range starting at a paragraph's start keeps its end: 0..6 stays
        // whole, so that full paragraphs can be deleted. A character typed over 0..6 marks only
        // 0..5.
        if (needsInnerStart && SVParagraphRangeSpec::ParagraphAt(this, r.start, 0).start == r.start)
            return;
        --r.end;
    };

    if (!backspace && !forwardDelete) {
        keepParagraphEnd(range, false);
        const int removed = TrackDeleteText(range, number, SVGalleyUndoCodes::kTrackForward);
        // The caret goes behind the marked text, so that it stays in front of what is typed. With
        // 4..9 selected and 2 units of the writer's own removed, it lands at 7.
        const int caret = range.end - removed;
        DoSetSelection(SVGenericRange<int>(caret, caret), false);
        return 1;
    }

    const int direction = backspace ? SVGalleyUndoCodes::kTrackBackward : SVGalleyUndoCodes::kTrackForward;
    if (!range.IsEmpty()) {
        keepParagraphEnd(range, true);
    } else {
        // Backspace at the text start and Delete at its end have nothing to mark.
        if ((backspace && range.start <= 0) || (forwardDelete && range.end >= size))
            return 0;
        // The character next to the caret: an embedded object's two units, else a whole cluster.
        const int objectStart = backspace ? range.start - 2 : range.end;
        bool object = false;
        if (objectStart >= 0 && objectStart + 2 <= size) {
            // The offset is compared because only an object that begins exactly here is the
            // caret's neighbour.
            VisitEmbeddedRefs(0, SVGenericRange<int>(objectStart, objectStart + 1),
                              [&object, objectStart](SVEmbeddedRef&, int offset) { object = object || offset == objectStart; });
        }
        if (backspace) {
            int start = range.start - (object ? 2 : 1);
            // With a surrogate pair at 4 and 5 and the caret at 6, the start moves from 5 to 4, so
            // both halves are marked together.
            while (!object && start > 0 && ContinuesCluster(*this, start))
                --start;
            range.start = std::max(start, 0);
        } else {
            int end = range.end + (object ? 2 : 1);
            while (!object && end < size && ContinuesCluster(*this, end))
                ++end;
            range.end = std::min(end, size);
        }
        // Has to come before TrackDeleteText: it looks for text not yet marked as deleted, and
        // afterwards there would be none.
        if (!object)
            NoteCaretForUndo(range, direction, number);
    }
    const int removed = TrackDeleteText(range, number, direction);
    // Backspace leaves the caret before the marked text, and Delete steps over it, so that
    // repeating the key reaches the next character. Delete over 4..6 puts it at 6 when the text is
    // marked and at 4 when it is removed.
    const int caret = backspace ? range.start : range.end - removed;
    DoSetSelection(SVGenericRange<int>(caret, caret), false);
    SVTextProcessor::NotifyTextChanged(SVTextProcessor::GetRegistry(), this, GetRange(SVVisibleRangeSpec()), true);
    return 0;
}

// Reports the caret before and after a one-character deletion to undo, but only when some of the
// text would gain a new deletion mark. Text already deleted, or inserted by the same writer, does
// not count.
void SVGalleyText::NoteCaretForUndo(const SVGenericRange<int>& range, int direction, short writer)
{
    bool fresh = false;
    for (const TrackedRun& run : ReadTrackedRuns(range)) {
        if (AddedBy(run.format) != writer && DeletedBy(run.format) == 0)
            fresh = true;
    }
    if (!fresh)
        return;
    const bool backward = direction == SVGalleyUndoCodes::kTrackBackward;
    // The caret before the deletion, then after it.
    std::int64_t before = backward ? range.end : range.start;
    std::int64_t after = backward ? range.start : range.end;
    // The names do not imply an order: for backspace over 4..6 the start carries 6 and the end
    // carries 4.
    NotifyUndoStep(SVGalleyUndoCodes::kRangeStart, &before);
    NotifyUndoStep(SVGalleyUndoCodes::kRangeEnd, &after);
}
