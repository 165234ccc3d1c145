// Revision marks of the script text: the ID of a revision set in the custom style of the marked
// text (0 for unrevised text), read and set over ranges, cleared where it names no set, and the
// small caches of the revision drawing.

#include "model/scripttext/SVSPText.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/undo/SVSPTextUndoMgrDelegate.h"

#include <algorithm>

namespace {

constexpr int kRevisionSlot = 28;

int RevisionOf(const style_info& format)
{
    return static_cast<std::uint16_t>(format.styles[kRevisionSlot]);
}

} // namespace

void SVSPText::VisitDualDialogueColumnsOfRange(const SVGenericRange<int>& range,
                                               const std::function<void(SVGalleyText& column)>& visitor) const
{
    // A range whose runs hold no object format holds no dual dialogue: its runs answer without
    // the walk for objects.
    if (!mColumns || !HasObjectFormatIn(range))
        return;
    std::vector<int> offsets;
    VisitEmbeddedRefs(0, range, [&offsets](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    SVSPText& self = const_cast<SVSPText&>(*this);
    for (const int offset : offsets) {
        for (SVGalleyText* column : mColumns(self, offset)) {
            if (column)
                visitor(*column);
        }
    }
}

bool SVSPText::GetRevision(int& out, const SVRangeSpec& range) const
{
    const SVGenericRange<int> resolved = GetRange(range);
    bool uniform = true;
    const std::vector<TrackedRun> runs = resolved.start < resolved.end ? ReadTrackedRuns(resolved) : std::vector<TrackedRun>{};
    if (runs.empty()) {
        // A caret: the format typing there takes.
        const SVFontDesc desc = GetFontDesc(SVRangeSpec(resolved.start, resolved.end));
        out = desc.GetCustomStyle();
        uniform = desc.IsCustomStyleValid();
    } else {
        out = RevisionOf(runs.front().format);
        for (const TrackedRun& run : runs) {
            uniform = uniform && RevisionOf(run.format) == out;
            out = std::max(out, RevisionOf(run.format));
        }
    }
    VisitDualDialogueColumnsOfRange(resolved, [&out, &uniform](SVGalleyText& column) {
        const SVFontDesc columnDesc = column.GetFontDesc(SVRangeSpec(0, column.GetTextSize()));
        const int revision = columnDesc.GetCustomStyle();
        // Compared before the highest is taken: a higher column revision is not uniform either.
        if (!columnDesc.IsCustomStyleValid() || revision != out)
            uniform = false;
        out = std::max(out, revision);
    });
    return uniform;
}

void SVSPText::SetRevision(int revision, const SVRangeSpec& range)
{
    const SVDrawPrepGuard prepared(GetDrawPrepMgr(), true);
    const SVGenericRange<int> resolved = GetRange(range);
    int current = 0;
    if (GetRevision(current, SVRangeSpec(resolved.start, resolved.end)) && current == revision)
        return;
    SetFontDesc(SVFontDesc::OnlyCustomStyle(revision), SVRangeSpec(resolved.start, resolved.end), true, revision != 0);
}

void SVSPText::RemoveUnknownRevisions()
{
    std::vector<SVGenericRange<int>> unknown;
    for (const TrackedRun& run : ReadTrackedRuns(SVGenericRange<int>(0, GetTextSize()))) {
        const int id = RevisionOf(run.format);
        if (id == 0 || mRevisionMgr->FindRevisionByID(id))
            continue;
        if (!unknown.empty() && unknown.back().end == run.start)
            unknown.back().end = run.end;
        else
            unknown.emplace_back(run.start, run.end);
    }
    for (const SVGenericRange<int>& range : unknown)
        SetRevision(0, SVRangeSpec(range.start, range.end));
    SVNotificationCenter::GetInstance().PostNotification(SVSPTextUndoMgrDelegate::kDocModified, this);
}

bool SVSPText::IsRevisionUsed(int index) const
{
    if (index < 0 || index >= mRevisionMgr->GetRevisionCount())
        return false;
    const int id = mRevisionMgr->GetRevisionID(index);
    if (id == 0)
        return false;
    const std::vector<TrackedRun> runs = ReadTrackedRuns(SVGenericRange<int>(0, GetTextSize()));
    return std::any_of(runs.begin(), runs.end(), [id](const TrackedRun& run) { return RevisionOf(run.format) == id; });
}

bool SVSPText::IsPageRevised(int pageIndex) const
{
    const SVGenericRange<int> page = GetRange(SVPageRangeSpec(pageIndex));
    const std::vector<TrackedRun> runs = page.end > page.start ? ReadTrackedRuns(page) : std::vector<TrackedRun>{};
    // The revision recorded for the page by its locked page: the one that begins at the page's
    // start, else the one the locked pages derive for the index.
    int lockedIndex = -1;
    if (HasLockedPages()) {
        const SVLockedPageMgr& locks = GetLockedPageMgr();
        lockedIndex = locks.GetPageRevision(page.start);
        if (lockedIndex < 0)
            lockedIndex = locks.GetPageRevisionLevel(pageIndex);
    }
    const int count = mRevisionMgr->GetRevisionCount();
    for (int index = std::max(mRevisionMgr->GetActiveRevisionIndex(), 0); index < count; ++index) {
        const int id = mRevisionMgr->GetRevisionID(index);
        if (id == 0)
            continue;
        if (std::any_of(runs.begin(), runs.end(), [id](const TrackedRun& run) { return RevisionOf(run.format) == id; }))
            return true;
        if (lockedIndex >= 0 && id == lockedIndex + 1)
            return true;
    }
    return false;
}

void SVSPText::SetRevisionRequest(std::int32_t request)
{
    if (request == mRevisionCaches[1])
        return;
    mRevisionCaches[1] = request;
    mRevisionCaches[2] = -1;
}

std::int32_t SVSPText::LookUpRevisionID(std::int32_t id)
{
    std::int32_t& cached = mRevisionCaches[2];
    if (cached != -1 && mRevisionMgr->FindRevisionByID(cached))
        return cached;
    cached = mRevisionMgr->FindRevisionByID(id) ? id : -1;
    return cached;
}
