// Tracked changes of the script text: accepting and rejecting them over a range or one at a time,
// in the text, inside the columns of its dual dialogues and in the texts of its alternates, and
// the switch that turns tracking on and off.

#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "model/scripttext/tracking/SVAlternateUndoMgrs.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

constexpr int kAcceptOneAction = 1104;
constexpr int kRejectOneAction = 1105;
constexpr int kAcceptAlternateAction = 1106;
constexpr int kRejectAlternateAction = 1107;

// Given to the token by the overloads that take no column range. HasColumnRange answers false for
// it, as its start is 0x7fffffff.
const SVGenericRange<int> kNoColumnRange(0x7fffffff, 0, false);

// Puts a reversed range in order and clamps both ends into the text: 12 to 5 in a text of 10
// characters becomes 5 to 10. The flag is kept.
SVGenericRange<int> Ordered(const SVGenericRange<int>& range, int size)
{
    const int start = std::clamp(std::min(range.start, range.end), 0, size);
    const int end = std::clamp(std::max(range.start, range.end), 0, size);
    return {start, end, range.flag};
}

// A resolution over a range is undone as a whole: in the caller's step when one is being
// recorded (an undo's own edits among them), else in a step of its own, so that the steps before
// it still find the text they were made on.
void OpenResolutionStep(std::optional<SVUndoRecordingScope>& step, SVSPText& text, bool accept)
{
    // The scope is built in the caller's optional, so the step stays open until the caller
    // returns. Without an undo manager no step is opened.
    if (const SVUndoMgr* manager = text.GetUndoMgr(); manager && !manager->IsRecording())
        step.emplace(&text, accept ? SVTrackChangesUndoObject::kAcceptAll : SVTrackChangesUndoObject::kRejectAll);
}

bool HoldsObject(const style_info& format)
{
    return gal_format_embed(&format) != nullptr;
}

} // namespace

// ---- over a range ----

SVGenericRange<int> SVSPText::AcceptTrackedChanges(const SVRangeSpec& range)
{
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::RangeToken token(this, "AcceptTrackedChanges", true, resolved);
    // Without the token nothing is resolved, and the caller gets its range back as it was.
    if (!token.TryAcquire())
        return resolved;
    std::optional<SVUndoRecordingScope> step;
    OpenResolutionStep(step, *this, true);
    return ResolveTrackedChangesInRange(true, resolved);
}

SVGenericRange<int> SVSPText::RejectTrackedChanges(const SVRangeSpec& range)
{
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::RangeToken token(this, "RejectTrackedChanges", true, resolved);
    if (!token.TryAcquire())
        return resolved;
    std::optional<SVUndoRecordingScope> step;
    OpenResolutionStep(step, *this, false);
    return ResolveTrackedChangesInRange(false, resolved);
}

// Resolves the columns of the dual dialogues first, then the script's own text, then the
// alternates. The column pass may remove whole objects, so the base works on the shortened range
// that pass returns. No token is taken and no step opened here; the public entry points do that.
SVGenericRange<int> SVSPText::ResolveTrackedChangesInRange(bool accept, const SVGenericRange<int>& range)
{
    const SVGenericRange<int> ordered = Ordered(range, GetTextSize());
    // The alternates are those of the lines before the text moves.
    const std::vector<std::int32_t> alternates = GetAlternatesOfRange(ordered);
    const SVGenericRange<int> rest = ResolveChangesInDualDialog(accept, SVRangeSpec(ordered.start, ordered.end));
    const SVGenericRange<int> left =
        accept ? SVMultiPageText::AcceptTrackedChanges(rest) : SVMultiPageText::RejectTrackedChanges(rest);
    ResolveAlternatesTrackedChanges(accept, alternates);
    return left;
}

std::vector<std::int32_t> SVSPText::GetAlternatesOfRange(const SVGenericRange<int>& range) const
{
    // The whole text takes each alternate the manager knows, whether or not a paragraph run names
    // it.
    if (range.start <= 0 && range.end >= GetTextSize())
        return mAltManager.GetAltIds();
    // Several runs can name the same alternate; the set keeps each ID once, so runs naming 7, 3
    // and 3 give 3 and 7.
    std::set<std::int32_t> ids;
    if (mParagraphDataMgr) {
        for (const SVSPParagraphRun* run : mParagraphDataMgr->GetRunsInRange(range)) {
            for (const std::int32_t id : run->GetAltIds())
                ids.insert(id);
        }
    }
    return {ids.begin(), ids.end()};
}

// Resolves each listed alternate over its full length, however little of its paragraph the
// script's range covered. Alternates that are gone or hold no tracked changes are passed over
// before any notice is sent or step opened.
void SVSPText::ResolveAlternatesTrackedChanges(bool accept, const std::vector<std::int32_t>& ids)
{
    for (const std::int32_t id : ids) {
        const std::shared_ptr<SVGalleyText> alternate = mAltManager.GetAltTextShared(id);
        if (!alternate || !alternate->HasTrackedChanges())
            continue;
        // The script's step being recorded keeps the alternate as it was (its undo puts it back).
        NotifyUndoDelegate(SVTrackChangesUndoObject::kAlternateResolving, id);
        // The alternate needs its manager before the recording scope below is opened on it.
        if (!alternate->GetUndoMgr()) {
            if (!mAlternateUndoMgrs)
                mAlternateUndoMgrs = std::make_shared<SVAlternateUndoMgrs>();
            mAlternateUndoMgrs->Give(alternate);
        }
        const SVUndoRecordingScope step(alternate.get(), accept ? kAcceptAlternateAction : kRejectAlternateAction);
        const SVGenericRange<int> whole(0, alternate->GetTextSize());
        if (accept)
            alternate->AcceptTrackedChanges(whole);
        else
            alternate->RejectTrackedChanges(whole);
    }
}

// ---- one change ----

void SVSPText::AcceptTrackedChange(const SVGenericRange<int>& range)
{
    // The single-change entry points open their step without asking whether one is being recorded,
    // unlike those over a range. It is opened only once the token is held, so a refused call
    // leaves no step behind.
    sv::sptext::RangePairToken token(this, "AcceptTrackedChange", true, range, kNoColumnRange);
    if (!token.TryAcquire())
        return;
    const SVUndoRecordingScope step(this, kAcceptOneAction);
    AcceptOneChange(Ordered(range, GetTextSize()));
}

void SVSPText::RejectTrackedChange(const SVGenericRange<int>& range)
{
    sv::sptext::RangePairToken token(this, "RejectTrackedChange", true, range, kNoColumnRange);
    if (!token.TryAcquire())
        return;
    const SVUndoRecordingScope step(this, kRejectOneAction);
    RejectOneChange(Ordered(range, GetTextSize()));
}

void SVSPText::AcceptTrackedChange(const SVGenericRange<int>& range, const SVGenericRange<int>& columnRange)
{
    // The column range matters only when the range is a dual dialogue that is not wholly one
    // change; otherwise the result is that of a change in the script's own text.
    sv::sptext::RangePairToken token(this, "AcceptTrackedChange", true, range, columnRange);
    if (!token.TryAcquire())
        return;
    const SVUndoRecordingScope step(this, kAcceptOneAction);
    ResolveChangeWithColumnRange(true, Ordered(range, GetTextSize()), columnRange);
}

void SVSPText::RejectTrackedChange(const SVGenericRange<int>& range, const SVGenericRange<int>& columnRange)
{
    sv::sptext::RangePairToken token(this, "RejectTrackedChange", true, range, columnRange);
    if (!token.TryAcquire())
        return;
    const SVUndoRecordingScope step(this, kRejectOneAction);
    ResolveChangeWithColumnRange(false, Ordered(range, GetTextSize()), columnRange);
}

// Accepts the change that the first run stands for. A deletion is carried out by removing the
// deleted runs; anything else loses its addition marks and stays as plain text. A dual dialogue
// that is wholly tracked goes through its columns instead.
void SVSPText::AcceptOneChange(const SVGenericRange<int>& range)
{
    if (IsEntirelyTrackedDD(range, nullptr)) {
        ResolveChangesInDualDialog(true, SVRangeSpec(range.start, range.end));
        return;
    }
    const std::vector<TrackedRun> runs = ReadTrackedRuns(range);
    if (runs.empty())
        return;
    // The deletion is tested first, so a first run that is both inserted and deleted is removed,
    // not kept as an accepted insertion.
    if (runs.front().format.styles[GalleyFormats::kDeletedBySlot] != 0) {
        // Only deleted text goes: untracked text and insertions inside the range stay.
        std::vector<SVGenericRange<int>> deleted;
        for (const TrackedRun& run : runs) {
            if (run.format.styles[GalleyFormats::kDeletedBySlot] != 0)
                deleted.emplace_back(run.start, run.end);
        }
        RemoveTrackedRanges(deleted);
        return;
    }
    const SVRangeSpec spec(range.start, range.end);
    // Writer number and timestamp are separate attributes, so both are set to 0; clearing one
    // would leave half a mark on the text.
    SetFontDesc(SVFontDesc::OnlyTrackedAdditionNumber(0), spec, true, false);
    SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(0), spec, true, false);
}

// The mirror of AcceptOneChange: a deletion loses its marks and its text stays, an insertion is
// removed.
void SVSPText::RejectOneChange(const SVGenericRange<int>& range)
{
    if (IsEntirelyTrackedDD(range, nullptr)) {
        ResolveChangesInDualDialog(false, SVRangeSpec(range.start, range.end));
        return;
    }
    const std::vector<TrackedRun> runs = ReadTrackedRuns(range);
    if (runs.empty())
        return;
    // Only the deletion marks are cleared here. Text that was inserted and later deleted therefore
    // becomes a pending insertion again, which a further call can reject.
    if (runs.front().format.styles[GalleyFormats::kDeletedBySlot] != 0) {
        const SVRangeSpec spec(range.start, range.end);
        SetFontDesc(SVFontDesc::OnlyTrackedDeletionNumber(0), spec, true, false);
        SetFontDesc(SVFontDesc::OnlyTrackedDeletionTimestamp(0), spec, true, false);
        return;
    }
    // Only inserted text goes, last run first so that earlier offsets hold; an embedded object
    // keeps its own tracked state (its columns are not wholly one change).
    std::vector<SVGenericRange<int>> inserted;
    for (const TrackedRun& run : runs) {
        if (run.format.styles[GalleyFormats::kAddedBySlot] != 0 && !HoldsObject(run.format))
            inserted.emplace_back(run.start, run.end);
    }
    RemoveTrackedRanges(inserted);
}

// ---- dual dialogues ----

namespace {

bool IsParagraphMark(char16_t unit)
{
    return unit == u'\r' || unit == u'\n';
}

bool HasColumnRange(const SVGenericRange<int>& range)
{
    return range.start != 0x7fffffff && range.start < range.end;
}

} // namespace

// Lists the offsets of the dual dialogues that lie wholly in the range. An object takes two
// characters, so one at 10 is found in 10 to 12 but not in 10 to 11. Without the column provider
// the list is empty.
std::vector<int> SVSPText::DualDialoguesInRange(const SVGenericRange<int>& range) const
{
    std::vector<int> offsets;
    if (!mColumns)
        return offsets;
    VisitEmbeddedRefs(0, range, [&offsets, &range](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue && offset >= range.start && offset + 2 <= range.end)
            offsets.push_back(offset);
    });
    return offsets;
}

// Returns either exactly two usable columns, left then right, or an empty list, so callers need
// only test for empty.
std::vector<SVGalleyText*> SVSPText::DualDialogueColumnsAt(int offset)
{
    std::vector<SVGalleyText*> columns = mColumns ? mColumns(*this, offset) : std::vector<SVGalleyText*>{};
    if (columns.size() != 2 || !columns[0] || !columns[1])
        columns.clear();
    return columns;
}

void SVSPText::WriteBackDualDialogue(int offset)
{
    // The step being recorded keeps the object as it is now, then the object takes its columns.
    SVGalleyUndo::PrepareDualDialogueUndoFunctors(*this, SVGenericRange<int>(offset, offset + 2));
    RefitDualDialogueColumns(offset);
}

// Runs the step on both columns of each dual dialogue in the range, then writes the object back,
// or calls emptied when neither column has text left. Objects without a usable pair of columns are
// skipped.
void SVSPText::ChangeDualDialogueColumnsBackward(const SVGenericRange<int>& range,
                                                 const std::function<void(SVGalleyText& column)>& step,
                                                 const std::function<void(int offset)>& emptied)
{
    const std::vector<int> offsets = DualDialoguesInRange(range);
    // Goes from the last object to the first, because emptied may remove text: with objects at 10
    // and 40, removing the one at 40 leaves offset 10 valid.
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
        const int at = *it;
        const std::vector<SVGalleyText*> columns = DualDialogueColumnsAt(at);
        if (columns.empty())
            continue;
        // Measured after the step, as the step is what may empty a column. One column with text is
        // enough to keep the object.
        bool holdsText = false;
        for (SVGalleyText* column : columns) {
            step(*column);
            holdsText = holdsText || column->GetTextSize() > 0;
        }
        if (holdsText)
            WriteBackDualDialogue(at);
        else
            emptied(at);
    }
}

// Accepts or rejects everything inside the columns of the dual dialogues in the range, and returns
// the range as it stands after any emptied objects were removed. Changes in the script's own text
// are left to the caller.
SVGenericRange<int> SVSPText::ResolveChangesInDualDialog(bool accept, const SVRangeSpec& range)
{
    SVGenericRange<int> left = Ordered(GetRange(range), GetTextSize());
    ChangeDualDialogueColumnsBackward(
        left,
        [accept](SVGalleyText& column) {
            const SVGenericRange<int> whole(0, column.GetTextSize());
            if (accept)
                column.AcceptTrackedChanges(whole);
            else
                column.RejectTrackedChanges(whole);
        },
        [this, &left](int at) {
            // An emptied dual dialogue goes, with the paragraph mark before it when there is one;
            // each end of the range moves back by what was removed before it.
            const int from = at > 0 && IsParagraphMark(GetCharacterAt(at - 1)) ? at - 1 : at;
            const int to = at + 2;
            RemoveTrackedRanges({SVGenericRange<int>(from, to)});
            // With the mark at 9 and the object at 10, 9 to 12 is removed: a range of 5 to 20
            // becomes 5 to 17, and one of 10 to 12 collapses to 9. The clamp keeps an end before
            // the removal in place.
            left.start -= std::clamp(left.start - from, 0, to - from);
            left.end -= std::clamp(left.end - from, 0, to - from);
        });
    return left;
}

// Marks the text of whole dual dialogues in the range as deleted by the writer, column by column,
// before the base handles the script's own text. Without a change tracker the columns are left
// alone. The two characters of each object removed here are added to the base's result.
int SVSPText::TrackDeleteText(const SVGenericRange<int>& range, short writer, int direction)
{
    const SVGenericRange<int> ordered = Ordered(range, GetTextSize());
    int removed = 0;
    if (GetChangeTracker()) {
        ChangeDualDialogueColumnsBackward(
            ordered,
            [writer](SVGalleyText& column) {
                column.TrackDeleteText(SVGenericRange<int>(0, column.GetTextSize()), writer,
                                       SVGalleyUndoCodes::kTrackForward);
            },
            [this, &removed](int at) {
                // Unlike in ResolveChangesInDualDialog, the paragraph mark before the object
                // stays.
                RemoveTrackedRanges({SVGenericRange<int>(at, at + 2)});
                removed += 2;
            });
    }
    // The objects removed lay inside the range, so only its end moves: 5 to 20 with one object
    // gone becomes 5 to 18.
    const SVGenericRange<int> rest(ordered.start, ordered.end - removed, ordered.flag);
    return SVMultiPageText::TrackDeleteText(rest, writer, direction) + removed;
}

// Picks one of three ways: a dual dialogue that is wholly one change, together with its paragraph
// mark where that belongs to it; a change inside one column; or a plain change in the script's
// text.
void SVSPText::ResolveChangeWithColumnRange(bool accept, const SVGenericRange<int>& range,
                                            const SVGenericRange<int>& columnRange)
{
    // Three characters that start with a paragraph mark are the mark and the object after it.
    SVGenericRange<int> work = range;
    // A range of 9 to 12 with a mark at 9 gives 10 to 12, the object alone. The original range is
    // kept to tell later that the mark was included.
    if (range.end - range.start == 3 && IsParagraphMark(GetCharacterAt(range.start)))
        ++work.start;
    style_info style{};
    if (IsEntirelyTrackedDD(work, &style)) {
        // Taken before anything is resolved, to show afterwards how much was removed.
        const int size = GetTextSize();
        // The mark before the object belongs to the same change when it carries the object's kind
        // of mark by the same writer.
        bool markToo = false;
        if (accept) {
            // Accepting takes the mark only if the caller's range included it. Rejecting looks at
            // the character before the object even when the range starts at the object.
            markToo = work.start != range.start;
        } else if (work.start > 0 && IsParagraphMark(GetCharacterAt(work.start - 1))) {
            const std::vector<TrackedRun> mark = ReadTrackedRuns(SVGenericRange<int>(work.start - 1, work.start));
            if (!mark.empty()) {
                const style_info& format = mark.front().format;
                // An object marked as deleted is matched by the deleting writer, any other by the
                // adding writer. The test against 0 keeps an untracked mark from matching an
                // object without an adding writer.
                markToo = style.styles[GalleyFormats::kDeletedBySlot] != 0 ? format.styles[GalleyFormats::kDeletedBySlot] == style.styles[GalleyFormats::kDeletedBySlot]
                                                            : format.styles[GalleyFormats::kAddedBySlot] == style.styles[GalleyFormats::kAddedBySlot] &&
                                                                  format.styles[GalleyFormats::kAddedBySlot] != 0;
            }
        }
        // The dual dialogue first; the mark once, where it is then, unless it went with the object.
        ResolveChangesInDualDialog(accept, SVRangeSpec(work.start, work.end));
        // Three characters are the mark and the two of the object. If only the object went, the
        // difference is 2 and the mark still waits to be resolved.
        const bool markGone = size - GetTextSize() == 3;
        if (markToo && !markGone) {
            // The mark lies before the object, so this position holds whether or not the object
            // was removed.
            const SVGenericRange<int> mark(work.start - 1, work.start);
            if (accept)
                AcceptOneChange(mark);
            else
                RejectOneChange(mark);
        }
        return;
    }
    if (range.end - range.start == 2 && HasColumnRange(columnRange) && !DualDialoguesInRange(range).empty()) {
        const std::vector<SVGalleyText*> columns = DualDialogueColumnsAt(range.start);
        if (columns.empty())
            return;
        // The column range runs through the left column and on through the right one.
        SVGenericRange<int> part = columnRange;
        for (SVGalleyText* column : columns) {
            const int length = column->GetTextSize();
            // With a left column of 30 characters, a column range of 35 to 40 ends beyond it and
            // becomes 5 to 10 in the right column. One ending at exactly 30 belongs to the left.
            if (part.end > length) {
                part.start -= length;
                part.end -= length;
                continue;
            }
            if (accept)
                column->AcceptTrackedChanges(part);
            else
                column->RejectTrackedChanges(part);
            // A change lies in one column, so the other is not touched.
            break;
        }
        // The change was made in the column's text; the object in the script takes it over only
        // through this call.
        WriteBackDualDialogue(range.start);
        return;
    }
    // Uses the caller's range, not the narrowed one, so a leading paragraph mark is resolved with
    // the rest.
    if (accept)
        AcceptOneChange(range);
    else
        RejectOneChange(range);
}

// ---- tracking on and off ----

void SVSPText::DidTrackDelete(const SVGenericRange<int>& range, int caret, const std::string& writerName)
{
    if (mCommandDelegate)
        mCommandDelegate->NoteWriterRange(this, range, caret, writerName);
}

void SVSPText::SetTrackChangesState(unsigned char state, bool acceptPending)
{
    sv::sptext::TrackChangesToken token(this, "TrackChangesStateChanged", true, state, acceptPending);
    if (!token.TryAcquire())
        return;
    // The base gets the new state only once the token is held; a refused call leaves tracking as
    // it was.
    SVMultiPageText::SetTrackChangesState(state, acceptPending);
}

void SVSPText::ResolvePendingChanges(bool accept)
{
    // Covers the whole text, which also brings in all alternates. No step is opened here for the
    // script's own text.
    ResolveTrackedChangesInRange(accept, SVGenericRange<int>(0, GetTextSize()));
}
