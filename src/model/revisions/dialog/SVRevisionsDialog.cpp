/*
 * Keeps the writer's edits in mCopy and carries them to the script's own manager in ApplyChanges.
 * The two managers may list their sets in different orders, so a set is matched between them by
 * its ID and not by its row. The IDs in mDeletedIDs stay reserved while the dialog lives, because
 * the script can still hold marks under them. Applying restores the copy's state into the script's
 * manager first and then clears the marks and deletion points whose ID no longer names a set.
 */
#include "model/revisions/dialog/SVRevisionsDialog.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/dialog/SVRevisionsApplyUndo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kActiveSetAlert = 32886;
constexpr int kUsedSetAlert = 32887;
constexpr int kBaseNameIndex = 212;

// An empty lookup result counts as missing, so a title or alert is not left blank.
std::string TextOr(const std::string& text, const char* fallback)
{
    return text.empty() ? std::string(fallback) : text;
}

} // namespace

const std::vector<SVRevisionsDialog::DisplayOption>& SVRevisionsDialog::GetDisplayOptions()
{
    // The order is fixed by the SVRevisionsShown values, and the number of entries must match
    // kDisplayOptionCount, which SetRevisionsShown uses as its bound.
    static const std::vector<DisplayOption> options{
        {"From Active Revision Set Only", "Marks and styles show from the active revision set only."},
        {"Collated Script", "Individual pages show marks and styles from their highest value revision set."},
        {"From All Revision Sets", "Marks and styles from all revision sets show."},
        {"From All Revision Sets After and Including Latest Full Draft",
         "The latest \"full draft\" set acts as a new baseline for the script. \nAll marks and styles will show from "
         "that baseline on."},
        {"None", "Marks and styles are hidden."},
    };
    return options;
}

SVRevisionsDialog::SVRevisionsDialog(SVSPText& text) : mCopy(text.GetRevisionMgr()), mText(text)
{
    // The copy edits on its own: no setter of it may reach the script's partner text.
    mCopy.SetLinkedManager(nullptr);
    TrackUsageEvent("Revisions", std::string(), std::string());
    mText.CloseDDsInEdit();
}

SVRevisionsDialog::~SVRevisionsDialog() = default;

void SVRevisionsDialog::SetRevisionsShown(int shown)
{
    // The check comes before the cast, so that a value outside the enumeration's options is not
    // stored.
    if (shown >= 0 && shown < kDisplayOptionCount)
        mCopy.SetRevisionsShown(static_cast<SVRevisionsShown>(shown));
}

bool SVRevisionsDialog::ActivateRevision(int row)
{
    if (row < 0 || row >= GetRevisionCount())
        return false;
    mCopy.SetActiveRevisionIndex(row);
    return true;
}

bool SVRevisionsDialog::ActivateNextRevision()
{
    return ActivateRevision(GetActiveRevisionIndex() + 1);
}

bool SVRevisionsDialog::ActivatePreviousRevision()
{
    const int active = GetActiveRevisionIndex();
    return active > 0 && ActivateRevision(active - 1);
}

int SVRevisionsDialog::MoveRevision(int sourceRow, int dropRow)
{
    SVRevisionMgr::Revisions& sets = GetRevisions();
    const int count = GetRevisionCount();
    if (sourceRow < 0 || sourceRow >= count)
        throw std::out_of_range("Revision row out of range.");
    // Drop rows name the gaps between sets. The gaps just above and just below the source both
    // leave the order as it is: for row 2 these are drop rows 2 and 3.
    if (dropRow == sourceRow || dropRow == sourceRow + 1)
        return sourceRow;
    // Taking the set out moves the later rows up by one, so a drop further down lands one row
    // earlier. With four sets, moving row 0 to drop row 3 gives row 2, and moving row 3 to drop
    // row 1 gives row 1.
    const int newRow = std::clamp(sourceRow < dropRow ? dropRow - 1 : dropRow, 0, count - 1);
    // Read before the list changes, since the active index would point at another set once rows
    // have shifted.
    const std::int32_t activeID = mCopy.GetActiveRevision().GetID();
    SVRevisionObject moved = sets[static_cast<std::size_t>(sourceRow)];
    sets.erase(sets.begin() + sourceRow);
    sets.insert(sets.begin() + newRow, std::move(moved));
    // IDs are unique within a list, so the active set is found again by its ID.
    mCopy.SetActiveRevisionIndex(std::max(mCopy.IndexOfRevisionID(activeID), 0));
    return newRow;
}

std::string SVRevisionsDialog::MakeUniqueRevisionName() const
{
    const std::string base =
        TextOr(sv::GetString(SVStringID(sv::strings::kScrivoraSet, kBaseNameIndex)), "Revision");
    const SVRevisionMgr::Revisions& sets = mCopy.GetRevisions();
    const auto taken = [&sets](const std::string& name) {
        return std::any_of(sets.begin(), sets.end(), [&name](const SVRevisionObject& set) { return set.GetName() == name; });
    };
    if (!taken(base))
        return base;
    // With the base "Revision" taken, the candidates are "Revision1", "Revision2" and so on. The
    // loop ends because the list of taken names is finite.
    for (int suffix = 1;; ++suffix) {
        std::string name = base + sv::FormatInt(suffix);
        if (!taken(name))
            return name;
    }
}

std::int32_t SVRevisionsDialog::GetUnusedRevisionID() const
{
    // Takes the lowest free ID. IDs deleted in this dialog are skipped: reusing one would make the
    // old marks in the text belong to the new set, and applying would not remove them. With sets 1
    // and 3 left after deleting 2, the answer is 4.
    for (std::int32_t id = 1; id <= kMaxRevisionID; ++id) {
        if (std::find(mDeletedIDs.begin(), mDeletedIDs.end(), id) == mDeletedIDs.end() && !mCopy.FindRevisionByID(id))
            return id;
    }
    return -1;
}

std::int32_t SVRevisionsDialog::AddRevision()
{
    const std::int32_t id = GetUnusedRevisionID();
    if (id < 0)
        return -1;
    SVRevisionObject set;
    set.SetName(MakeUniqueRevisionName());
    set.SetID(id);
    GetRevisions().push_back(std::move(set));
    return id;
}

bool SVRevisionsDialog::IsUsedInScript(std::int32_t id) const
{
    const SVRevisionMgr& script = mText.GetRevisionMgr();
    // The index must come from the script's manager, as the copy may have been reordered. A set
    // added in this dialog has no index there and passes on to the deletion points.
    if (const int index = script.IndexOfRevisionID(id); index >= 0 && mText.IsRevisionUsed(index))
        return true;
    const SVDeletionMgr* deletions = mText.GetScript() ? mText.GetScript()->GetDeletionMgr() : nullptr;
    if (!deletions)
        return false;
    const SVDeletionMgr::Runs& runs = deletions->GetRuns();
    return std::any_of(runs.begin(), runs.end(), [id](const SVDeletionRun& run) { return run.GetRevisionID() == id; });
}

bool SVRevisionsDialog::DeleteRevision(int row)
{
    if (row < 0 || row >= GetRevisionCount())
        throw std::out_of_range("Revision row out of range.");
    const int active = GetActiveRevisionIndex();
    if (row == active) {
        ShowAlert(TextOr(GetStringResourceText(kActiveSetAlert), "The active revision set cannot be deleted."),
                  std::string(), 0, nullptr, nullptr, "OK");
        return false;
    }
    SVRevisionMgr::Revisions& sets = GetRevisions();
    const std::int32_t id = sets[static_cast<std::size_t>(row)].GetID();
    if (IsUsedInScript(id)) {
        const int answer = ShowAlert(TextOr(GetStringResourceText(kUsedSetAlert),
                                            "This revision set is used in the script. Delete its revisions too?"),
                                     std::string(), 1, nullptr, nullptr, "Delete", "Don't Delete");
        // Answer 0 is the "Delete" button; with another answer the set stays and its ID is not
        // recorded.
        if (answer != 0)
            return false;
    }
    mDeletedIDs.push_back(id);
    sets.erase(sets.begin() + row);
    // Deleting a row above the active set moves that set up by one. With row 3 active, deleting
    // row 1 makes row 2 active; deleting row 5 leaves row 3 active.
    mCopy.SetActiveRevisionIndex(row < active ? active - 1 : active);
    return true;
}

void SVRevisionsDialog::RemoveUnknownDeletions()
{
    SVDeletionMgr* deletions = mText.GetScript() ? mText.GetScript()->GetDeletionMgr() : nullptr;
    if (!deletions)
        return;
    // Looks in the script's manager and not in the copy, so it must run after the new sets have
    // been restored there.
    const SVRevisionMgr& script = mText.GetRevisionMgr();
    SVDeletionMgr::Runs kept;
    for (const SVDeletionRun& run : deletions->GetRuns()) {
        if (script.FindRevisionByID(run.GetRevisionID()))
            kept.push_back(run);
    }
    // Runs are only ever left out, so equal sizes mean nothing was removed and the list need not
    // be written back.
    if (kept.size() != deletions->GetRuns().size())
        deletions->SetRuns(kept);
}

void SVRevisionsDialog::ApplyChanges()
{
    SVRevisionMgr& script = mText.GetRevisionMgr();
    // Leaving here keeps an unchanged dialog from adding an empty step to the undo history.
    if (MgrsEqual(mCopy, script))
        return;
    // One step takes everything back: the sets and settings, the marks of deleted sets and their
    // deletion points.
    std::unique_ptr<SVUndoObject> step = std::make_unique<SVRevisionsApplyUndo>(mText);
    const SVUndoRecordingScope recording(&mText, step);
    // The undo step above has already captured the old state in its constructor, so the manager
    // may change now. The two removals that follow judge IDs against the restored sets and would
    // keep the deleted ones if they ran earlier.
    SVRevisionsState::Capture(mCopy).RestoreInto(script);
    RemoveUnknownDeletions();
    mText.RemoveUnknownRevisions();
    mText.ClampSelection();
}

// ApplyChanges relies on this comparison: a difference in a field not compared here would be taken
// as no change, and the edit would be dropped.
bool SVRevisionsDialog::SetsEqual(const SVRevisionObject& a, const SVRevisionObject& b)
{
    return a.GetName() == b.GetName() && a.GetMark() == b.GetMark() && a.GetPageColor() == b.GetPageColor() &&
           a.GetColor() == b.GetColor() && a.GetID() == b.GetID() && a.GetStyle() == b.GetStyle() &&
           a.IsFullRevision() == b.IsFullRevision() && a.GetMarkSize() == b.GetMarkSize() &&
           a.GetMarkBounds() == b.GetMarkBounds();
}

bool SVRevisionsDialog::MgrsEqual(const SVRevisionMgr& a, const SVRevisionMgr& b)
{
    const SVRevisionMgr::Revisions& left = a.GetRevisions();
    const SVRevisionMgr::Revisions& right = b.GetRevisions();
    // Sets are compared row by row, so a mere reordering counts as a change. The form of
    // std::equal with both ends also answers false for lists of different length.
    return a.GetStoredActiveRevisionIndex() == b.GetStoredActiveRevisionIndex() && a.GetLocation() == b.GetLocation() &&
           a.GetRevisionMode() == b.GetRevisionMode() && a.GetRevisionsShown() == b.GetRevisionsShown() &&
           a.GetShowPageColor() == b.GetShowPageColor() &&
           std::equal(left.begin(), left.end(), right.begin(), right.end(), SetsEqual);
}
