// Every dual dialogue of the script text turned into paragraphs around a whole-document
// operation (export, element-list replacement, page layout, comparison) and made again after it.
#include "model/scripttext/SVSPText.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/undo/SVUnrecordedEditScope.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kDualDialoguesRestored[] = "Dual Dialogues Restored";
// The redraw mode of an update bracket that draws nothing when it closes.
constexpr std::uint8_t kExpandAllNoRedraw = 0;

} // namespace

void SVSPText::ExpandAllDualDialogues()
{
    // One expansion at a time: a second one before the collapse would suspend tracking again.
    if (mDDExpansion.outstanding)
        return;
    mDDExpansion.outstanding = true;
    // The expansion and its collapse leave the text as it was: neither is a step of the undo
    // history (a step recording now takes the edits, and undoes them in order).
    const SVUnrecordedEditScope unrecorded(*this);
    mDDExpansion.suspendedTracker = false;
    mDDExpansion.objects.clear();
    if (SVChangeTracker* tracker = GetChangeTracker()) {
        tracker->SetSuspended(true);
        mDDExpansion.suspendedTracker = true;
    }
    SVRevisionMgr& revisions = GetRevisionMgr();
    const bool revisionMode = revisions.GetRevisionMode();
    revisions.SetRevisionMode(false);
    const SVGenericRange<int> selection = GetSelectionRange();

    int offset = 0;
    while (offset < GetTextSize()) {
        const SVEmbeddedRef found = FindEmbeddedRef(offset, kEmbeddedDualDialogue);
        if (found.GetKind() != kEmbeddedDualDialogue)
            break;
        mDDExpansion.objects.emplace_back(offset);
        offset += 2;
    }
    {
        SVTextUpdateGuard update(this, kExpandAllNoRedraw);
        // Nothing here needs the expanded lines: the work the expansion is for (a print, a page
        // layout) or the collapse after it lays out what waits, and questions lay out what they ask.
        LeaveBatchLayoutForLater();
        // From the last to the first, so the offsets before each stay valid.
        // A dual dialogue that stays (a tracked deletion) is not remembered: the collapse makes
        // only what the expansion took apart.
        std::vector<SVDualDialogueObject> expanded;
        std::vector<DualDialogueMarks> marks;
        for (auto it = mDDExpansion.objects.rbegin(); it != mDDExpansion.objects.rend(); ++it) {
            SVEmbeddedRef reference = GetEmbeddedRef(it->GetPosition());
            if (reference.GetKind() != kEmbeddedDualDialogue)
                continue;
            const DualDialogueMarks own = GetDualDialogueMarks(it->GetPosition());
            SVEmbeddedDualDialogue object(this, reference.GetRecord());
            if (ExpandDualDialogue(object, SVPositionSpec(it->GetPosition()), 0, &reference, false, false) >= 0) {
                expanded.push_back(*it);
                marks.push_back(own);
            }
        }
        std::reverse(expanded.begin(), expanded.end());
        std::reverse(marks.begin(), marks.end());
        mDDExpansion.objects = std::move(expanded);
        mDDExpansion.marks = std::move(marks);
        const int size = GetTextSize();
        SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)), false);
    }
    revisions.SetRevisionMode(revisionMode);
}

void SVSPText::CollapseAllDualDialogues()
{
    const SVUnrecordedEditScope unrecorded(*this);
    SVRevisionMgr& revisions = GetRevisionMgr();
    const bool revisionMode = revisions.GetRevisionMode();
    revisions.SetRevisionMode(false);
    const SVGenericRange<int> selection = GetSelectionRange();
    {
        SVTextUpdateGuard update(this, kExpandAllNoRedraw);
        // The lines of the made objects wait, as the expansion's did: the next drawing, print
        // or question lays out what it needs, and idle time the rest.
        LeaveBatchLayoutForLater();
        // Forward: the text before each remembered offset is already back in its collapsed form.
        for (std::size_t i = 0; i < mDDExpansion.objects.size(); ++i) {
            const int at = InsertDualDialogue(SVPositionSpec(mDDExpansion.objects[i].GetPosition()), true, 0, false);
            if (at >= 0 && i < mDDExpansion.marks.size())
                PutBackDualDialogueMarks(at, mDDExpansion.marks[i]);
        }
        mDDExpansion.objects.clear();
        mDDExpansion.marks.clear();
    }
    const int size = GetTextSize();
    const SVRangeSpec restored(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size));
    ScrollToRange(0, restored);
    SetSelection(restored, false);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged, this);
    if (mOwner)
        mOwner->ForceBuildSceneList();
    centre.PostNotification(kDualDialoguesRestored, this);
    revisions.SetRevisionMode(revisionMode);
    // Only the suspension the expansion raised is lowered.
    if (mDDExpansion.suspendedTracker) {
        if (SVChangeTracker* tracker = GetChangeTracker())
            tracker->SetSuspended(false);
    }
    mDDExpansion.suspendedTracker = false;
    mDDExpansion.outstanding = false;
}

SVSPText::DualDialogueMarks SVSPText::GetDualDialogueMarks(int offset) const
{
    const SVFontDesc format = GetFontDesc(SVRangeSpec(offset, offset + 1));
    return {format.GetTrackedAdditionNumber(), format.GetTrackedAdditionTimestamp(),
            format.GetTrackedDeletionNumber(), format.GetTrackedDeletionTimestamp()};
}

void SVSPText::PutBackDualDialogueMarks(int offset, const DualDialogueMarks& marks)
{
    if (marks.added == 0 && marks.deleted == 0)
        return;
    SVFontDesc format;
    format.SetTrackedAdditionNumber(marks.added);
    format.SetTrackedAdditionTimestamp(marks.addedAt);
    format.SetTrackedDeletionNumber(marks.deleted);
    format.SetTrackedDeletionTimestamp(marks.deletedAt);
    SVGalleyText::SetFontDesc(format, SVRangeSpec(offset, offset + 2), false, false);
}
