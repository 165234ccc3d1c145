// Tracked changes of the script text: accepting and rejecting them over a range or one at a time,
// in the text, inside the columns of its dual dialogues and in the texts of its alternates, and
// the switch that turns tracking on and off.

#include "model/scripttext/SVSPText.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextTokens.h"
#include "model/scripttext/tracking/SVAlternateUndoMgrs.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kAcceptOneAction = 1104;
constexpr int kRejectOneAction = 1105;
constexpr int kAcceptAlternateAction = 1106;
constexpr int kRejectAlternateAction = 1107;
constexpr int kAddedBySlot = 31;
constexpr int kDeletedBySlot = 32;

const SVGenericRange<int> kNoColumnRange(0x7fffffff, 0, false);

SVGenericRange<int> Ordered(const SVGenericRange<int>& range, int size)
{
    const int start = std::clamp(std::min(range.start, range.end), 0, size);
    const int end = std::clamp(std::max(range.start, range.end), 0, size);
    return {start, end, range.flag};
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
    if (!token.TryAcquire())
        return resolved;
    return ResolveTrackedChangesInRange(true, resolved);
}

SVGenericRange<int> SVSPText::RejectTrackedChanges(const SVRangeSpec& range)
{
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::RangeToken token(this, "RejectTrackedChanges", true, resolved);
    if (!token.TryAcquire())
        return resolved;
    return ResolveTrackedChangesInRange(false, resolved);
}

SVGenericRange<int> SVSPText::ResolveTrackedChangesInRange(bool accept, const SVGenericRange<int>& range)
{
    const SVGenericRange<int> ordered = Ordered(range, GetTextSize());
    // The alternates are those of the lines before the text moves.
    const std::vector<std::int32_t> alternates = GetAlternatesOfRange(ordered);
    const SVGenericRange<int> left =
        accept ? SVMultiPageText::AcceptTrackedChanges(ordered) : SVMultiPageText::RejectTrackedChanges(ordered);
    ResolveAlternatesTrackedChanges(accept, alternates);
    return left;
}

std::vector<std::int32_t> SVSPText::GetAlternatesOfRange(const SVGenericRange<int>& range) const
{
    if (range.start <= 0 && range.end >= GetTextSize())
        return mAltManager.GetAltIds();
    std::set<std::int32_t> ids;
    if (mParagraphDataMgr) {
        for (const SVSPParagraphRun* run : mParagraphDataMgr->GetRunsInRange(range)) {
            for (const std::int32_t id : run->GetAltIds())
                ids.insert(id);
        }
    }
    return {ids.begin(), ids.end()};
}

void SVSPText::ResolveAlternatesTrackedChanges(bool accept, const std::vector<std::int32_t>& ids)
{
    for (const std::int32_t id : ids) {
        const std::shared_ptr<SVGalleyText> alternate = mAltManager.GetAltTextShared(id);
        if (!alternate || !alternate->HasTrackedChanges())
            continue;
        // The script's step being recorded keeps the alternate as it was (its undo puts it back).
        NotifyUndoDelegate(SVTrackChangesUndoObject::kAlternateResolving, id);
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

void SVSPText::ResolveChangeWithColumnRange(bool accept, const SVGenericRange<int>& range,
                                            const SVGenericRange<int>&)
{
    if (accept)
        AcceptOneChange(range);
    else
        RejectOneChange(range);
}

void SVSPText::AcceptOneChange(const SVGenericRange<int>& range)
{
    const std::vector<TrackedRun> runs = ReadTrackedRuns(range);
    if (runs.empty())
        return;
    if (runs.front().format.styles[kDeletedBySlot] != 0) {
        // Only deleted text goes: untracked text and insertions inside the range stay.
        std::vector<SVGenericRange<int>> deleted;
        for (const TrackedRun& run : runs) {
            if (run.format.styles[kDeletedBySlot] != 0)
                deleted.emplace_back(run.start, run.end);
        }
        RemoveTrackedRanges(deleted);
        return;
    }
    const SVRangeSpec spec(range.start, range.end);
    SetFontDesc(SVFontDesc::OnlyTrackedAdditionNumber(0), spec, true, false);
    SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(0), spec, true, false);
}

void SVSPText::RejectOneChange(const SVGenericRange<int>& range)
{
    const std::vector<TrackedRun> runs = ReadTrackedRuns(range);
    if (runs.empty())
        return;
    if (runs.front().format.styles[kDeletedBySlot] != 0) {
        const SVRangeSpec spec(range.start, range.end);
        SetFontDesc(SVFontDesc::OnlyTrackedDeletionNumber(0), spec, true, false);
        SetFontDesc(SVFontDesc::OnlyTrackedDeletionTimestamp(0), spec, true, false);
        return;
    }
    // Only inserted text goes, last run first so that earlier offsets hold; an embedded object
    // keeps its own tracked state (its columns are not wholly one change).
    std::vector<SVGenericRange<int>> inserted;
    for (const TrackedRun& run : runs) {
        if (run.format.styles[kAddedBySlot] != 0 && !HoldsObject(run.format))
            inserted.emplace_back(run.start, run.end);
    }
    RemoveTrackedRanges(inserted);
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
    SVMultiPageText::SetTrackChangesState(state, acceptPending);
}

void SVSPText::ResolvePendingChanges(bool accept)
{
    ResolveTrackedChangesInRange(accept, SVGenericRange<int>(0, GetTextSize()));
}
