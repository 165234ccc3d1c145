/*
 * Holds the runs of one text in order, moves them with edits, answers range queries and supplies
 * the undo snapshots. Edits arrive through ShiftRuns, which moves the runs, sorts them and drops
 * the cached snapshot; notifications remove a run or select its text. AddRun's binary search and
 * GetRunAtRange's early exit both rely on the order, and TakeUndoSnapshot relies on the cache
 * being dropped. A new method that changes ranges must therefore call Sort and Changed; changing a
 * run through a pointer from GetRun does neither.
 */
#include "model/notes/SVScriptNoteRunsMgr.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr char kScriptNoteDeleted[] = "ScriptNote Deleted";
constexpr char kDidShowScriptNoteDialog[] = "Did Show ScriptNote Dialog";

// The runs' ranges by note ID, as an undo step holds them.
class RunsSnapshot : public SVSPTextSnapshotPart::Snapshot {
public:
    explicit RunsSnapshot(SVScriptNoteRunsMgr::Snapshot ranges) : ranges(std::move(ranges)) {}
    // Const because several undo steps may hold the same snapshot through mCachedSnapshot.
    const SVScriptNoteRunsMgr::Snapshot ranges;
};

} // namespace

SVScriptNoteRunsMgr::SVScriptNoteRunsMgr(SVGalleyText* text, std::weak_ptr<SVScriptNoteMgr> manager, bool observe)
    : mText(text), mManager(std::move(manager))
{
    if (observe)
        StartObserving();
}

SVScriptNoteRunsMgr::~SVScriptNoteRunsMgr()
{
    // The centre was handed this object's address, so the registration has to end before the
    // object does.
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
}

void SVScriptNoteRunsMgr::StartObserving()
{
    if (!mText)
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kScriptNoteDeleted, mText);
    centre.AddObserver(this, kDidShowScriptNoteDialog, mText);
}

void SVScriptNoteRunsMgr::DetachText()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    mRuns.clear();
    mText = nullptr;
    Changed();
}

void SVScriptNoteRunsMgr::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kScriptNoteDeleted) {
        // A message of another type makes the cast null and is ignored.
        if (const auto* message = dynamic_cast<const SVScriptNoteDeletedMessage*>(notification.GetMessage()))
            RemoveRun(message->GetNoteID());
    } else if (name == kDidShowScriptNoteDialog) {
        const auto* message = dynamic_cast<const SVDidShowScriptNoteDialogMessage*>(notification.GetMessage());
        if (message && mText) {
            if (const RunPtr run = GetRun(message->GetNoteID()))
                run->SelectRange(*mText);
        }
    }
}

// Gives a strict order as long as IDs are unique, which AddRun ensures by removing the old run
// first. Notes are looked up only when two ranges are equal.
bool SVScriptNoteRunsMgr::Precedes(const SVScriptNoteRun& a, const SVScriptNoteRun& b) const
{
    const Range& x = a.GetRange();
    const Range& y = b.GetRange();
    if (x.start != y.start)
        return x.start < y.start;
    if (x.end != y.end)
        return x.end < y.end;
    const std::shared_ptr<SVScriptNote> first = a.GetNote();
    const std::shared_ptr<SVScriptNote> second = b.GetNote();
    // A run whose note is missing sorts first; the note ID keeps the order strict.
    if (!first || !second) {
        if (static_cast<bool>(first) != static_cast<bool>(second))
            return !first;
    } else if (first->GetCreated() != second->GetCreated()) {
        // Not-a-date-time sorts before every time.
        if (first->GetCreated().is_not_a_date_time() || second->GetCreated().is_not_a_date_time())
            return first->GetCreated().is_not_a_date_time();
        return first->GetCreated() < second->GetCreated();
    }
    return a.GetNoteID() < b.GetNoteID();
}

void SVScriptNoteRunsMgr::Sort()
{
    const auto less = [this](const RunPtr& a, const RunPtr& b) { return Precedes(*a, *b); };
    // An edit can upset the order: deleting [5, 12) collapses the runs [5, 10) and [6, 8) both to
    // [5, 5), and creation time now decides between them. Where the order still holds, the linear
    // check spares the sort.
    if (!std::is_sorted(mRuns.begin(), mRuns.end(), less))
        std::sort(mRuns.begin(), mRuns.end(), less);
}

SVScriptNoteRunsMgr::Runs::const_iterator SVScriptNoteRunsMgr::Find(int noteID) const
{
    // A linear search, because the vector is ordered by range and not by ID. It also works while
    // the order is temporarily broken, as in RestoreSnapshot.
    return std::find_if(mRuns.begin(), mRuns.end(), [noteID](const RunPtr& run) { return run->GetNoteID() == noteID; });
}

void SVScriptNoteRunsMgr::AddRun(const Range& range, int noteID)
{
    if (const auto at = Find(noteID); at != mRuns.end())
        mRuns.erase(at);
    // The manager is held weakly here but strongly by the run. If it is already gone, the run gets
    // null and its GetNote answers null.
    auto run = std::make_shared<SVScriptNoteRun>(GetManager(), noteID, range);
    // Needs mRuns sorted; erasing the old run above doesn't disturb that.
    const auto place = std::upper_bound(mRuns.begin(), mRuns.end(), run,
                                        [this](const RunPtr& a, const RunPtr& b) { return Precedes(*a, *b); });
    mRuns.insert(place, std::move(run));
    Changed();
}

void SVScriptNoteRunsMgr::RemoveRun(int noteID)
{
    if (const auto at = Find(noteID); at != mRuns.end()) {
        mRuns.erase(at);
        // Reached only when a run went, so a request for an unknown ID keeps the cached snapshot.
        Changed();
    }
}

SVScriptNoteRunsMgr::RunPtr SVScriptNoteRunsMgr::GetRun(int noteID) const
{
    const auto at = Find(noteID);
    return at == mRuns.end() ? nullptr : *at;
}

SVScriptNoteRunsMgr::RunPtr SVScriptNoteRunsMgr::GetRunAtRange(const Range& range) const
{
    for (const RunPtr& run : mRuns) {
        const Range& r = run->GetRange();
        // Runs are sorted by start, so no later one can match.
        if (r.start > range.start)
            break;
        if (r.start == range.start && r.end == range.end)
            return run;
    }
    return nullptr;
}

bool SVScriptNoteRunsMgr::Meets(const Range& run, const Range& query, bool endRule, bool containment) const
{
    const int rs = run.start;
    const int re = run.end;
    const int qs = query.start;
    const int qe = query.end;
    // A caret meets just the runs that start at it: a query [5, 5] finds the run [5, 9], but [7,
    // 7] doesn't, although it lies within.
    if (qs == qe)
        return rs == qs;
    // Only the run's start counts, and the query's end is exclusive. The query [5, 10] takes runs
    // starting at 5 to 9; one starting at 3 and reaching to 8 fails this test.
    const bool startsInside = qs <= rs && rs < qe;
    if (startsInside && !containment)
        return true;
    if (mText) {
        const int textEnd = mText->GetTextSize();
        // The exclusive end would miss a run sitting at the very end of the text: with size 100,
        // the query [90, 100] and the run [100, 100] fail on 100 < 100.
        if (qe == re && re == textEnd) {
            if (!endRule)
                return true;
            // With the end rule the query has to be exactly the last paragraph, and the run has to
            // start within it.
            const Range last = mText->GetParagraphRange(textEnd);
            if (qs == last.start && qe == last.end && rs >= last.start)
                return true;
        }
    }
    // Containment also needs the run's end inside: the query [5, 10] holds [6, 10] but not [6,
    // 12].
    return startsInside && containment && qe >= re;
}

SVScriptNoteRunsMgr::Runs SVScriptNoteRunsMgr::GetNotesInRange(const Range& range, bool endRule) const
{
    Runs found;
    for (const RunPtr& run : mRuns) {
        if (Meets(run->GetRange(), range, endRule, false))
            found.push_back(run);
    }
    return found;
}

SVScriptNoteRunsMgr::Runs SVScriptNoteRunsMgr::GetContainedRuns(const Range& range) const
{
    Runs found;
    for (const RunPtr& run : mRuns) {
        if (Meets(run->GetRange(), range, false, true))
            found.push_back(run);
    }
    return found;
}

SVScriptNoteRunsMgr::Runs SVScriptNoteRunsMgr::GetVisibleRuns() const
{
    if (!mText)
        return {};
    const Range visible = mText->GetRange(sv::textinterface::range::VISIBLE);
    const Range paragraph = mText->GetParagraphRange(visible.end);
    // Meets excludes the query's end, so the extra 1 takes in a run that starts right at the
    // paragraph's end: for an end of 40 the query runs to 41, and 40 < 41 holds.
    return GetNotesInRange({visible.start, paragraph.end + 1, false}, false);
}

std::map<int, SVScriptNoteRunsMgr::Range> SVScriptNoteRunsMgr::GetRunRanges(const Range& range) const
{
    std::map<int, Range> ranges;
    for (const RunPtr& run : GetNotesInRange(range, true))
        ranges.emplace(run->GetNoteID(), run->GetRange());
    return ranges;
}

void SVScriptNoteRunsMgr::VisitRuns(const SVRangeSpec& range, const std::function<int(SVScriptNoteRun&)>& visitor) const
{
    // Without a text the range can't be resolved to positions, so all runs are visited.
    const bool whole = dynamic_cast<const SVDocumentRangeSpec*>(&range) != nullptr || !mText;
    // A copy of the list, so a visitor may add or remove runs without upsetting the loop; the
    // shared pointers keep removed runs alive until it ends.
    const Runs runs = whole ? mRuns : GetNotesInRange(mText->GetRange(range), false);
    for (const RunPtr& run : runs) {
        if (visitor(*run) == 1)
            return;
    }
}

std::shared_ptr<SVScriptNote> SVScriptNoteRunsMgr::GetNoteAtRunIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(mRuns.size()))
        return nullptr;
    return mRuns[static_cast<std::size_t>(index)]->GetNote();
}

int SVScriptNoteRunsMgr::GetNextNoteID(const SVScriptNote& note) const
{
    const auto at = Find(note.GetID());
    if (at == mRuns.end())
        return -1;
    const auto next = std::next(at);
    // Wraps to the front: with the IDs 4, 9, 2 in run order, 2 is followed by 4. A single run is
    // its own successor.
    return (next == mRuns.end() ? mRuns.front() : *next)->GetNoteID();
}

int SVScriptNoteRunsMgr::GetPreviousNoteID(const SVScriptNote& note) const
{
    const auto at = Find(note.GetID());
    if (at == mRuns.end())
        return -1;
    return (at == mRuns.begin() ? mRuns.back() : *std::prev(at))->GetNoteID();
}

void SVScriptNoteRunsMgr::ShiftRuns(const SVPositionSpec& position, int count)
{
    if (mText)
        ShiftRuns(mText->GetPosition(position), count);
}

void SVScriptNoteRunsMgr::ShiftRuns(int position, int count)
{
    if (mRuns.empty())
        return;
    for (const RunPtr& run : mRuns) {
        const Range& range = run->GetRange();
        if (run->IsUnanchored())
            continue;
        // Both ends of an excluded range count, and only the run's start is tested, before the
        // edit moves it. A run that starts inside and ends outside stays unchanged as a whole.
        const bool excluded = std::any_of(mExcludedRanges.begin(), mExcludedRanges.end(), [&range](const Range& r) {
            return range.start >= r.start && range.start <= r.end;
        });
        if (excluded)
            continue;
        // A count of 0 goes to TextDeleted as an empty deletion, which leaves the range as it is.
        if (count > 0)
            run->TextInserted(position, count);
        else
            run->TextDeleted(position, -count);
    }
    Sort();
    Changed();
}

SVScriptNoteRunsMgr::Snapshot SVScriptNoteRunsMgr::TakeSnapshot() const
{
    Snapshot snapshot;
    for (const RunPtr& run : mRuns)
        snapshot.emplace(run->GetNoteID(), run->GetRange());
    return snapshot;
}

void SVScriptNoteRunsMgr::RestoreSnapshot(const Snapshot& snapshot)
{
    // The IDs are collected before the runs are erased, since the manager is told about them only
    // at the end.
    std::vector<int> dropped;
    for (const RunPtr& run : mRuns) {
        if (!snapshot.contains(run->GetNoteID()))
            dropped.push_back(run->GetNoteID());
    }
    std::erase_if(mRuns, [&snapshot](const RunPtr& run) { return !snapshot.contains(run->GetNoteID()); });
    const std::shared_ptr<SVScriptNoteMgr> manager = GetManager();
    // Runs that already exist are updated in place, so pointers held elsewhere stay good and the
    // runs keep their hover and dual dialogue state. The order may be broken during this loop,
    // which is why new runs are simply appended and a single Sort follows.
    for (const auto& [id, range] : snapshot) {
        if (const RunPtr run = GetRun(id))
            run->SetRange(range);
        else
            mRuns.push_back(std::make_shared<SVScriptNoteRun>(manager, id, range));
    }
    Sort();
    Changed();
    // A note that lost its anchor would be drawn nowhere and skipped when the document is saved.
    if (manager) {
        // Comes last, when the runs are sorted and match the snapshot again, so whatever the
        // manager does in response finds them complete.
        for (const int id : dropped)
            manager->ForgetNote(id);
    }
}

SVSPTextSnapshotPart::SnapshotPtr SVScriptNoteRunsMgr::TakeUndoSnapshot() const
{
    // Undo steps taken with no change to the runs in between share one snapshot instead of copying
    // the map each time.
    if (!mCachedSnapshot)
        mCachedSnapshot = std::make_shared<const RunsSnapshot>(TakeSnapshot());
    return mCachedSnapshot;
}

void SVScriptNoteRunsMgr::RestoreUndoSnapshot(const SnapshotPtr& snapshot)
{
    // Null for an empty pointer as well as for another part's snapshot, so both end in the
    // exception and the runs stay untouched.
    const auto* runs = dynamic_cast<const RunsSnapshot*>(snapshot.get());
    if (!runs)
        throw std::invalid_argument("Not a snapshot of the note runs");
    RestoreSnapshot(runs->ranges);
    // Has to follow RestoreSnapshot, whose Changed clears the cache. The restored snapshot
    // describes the present runs, so the next undo step can reuse it.
    mCachedSnapshot = snapshot;
}

void SVScriptNoteRunsMgr::CollapseIntoDualDialogue(const Range& range, int offset)
{
    // A separate list of the same run objects, so the ranges can be changed without affecting
    // which runs are visited.
    const Runs meeting = GetNotesInRange(range, false);
    if (meeting.empty())
        return;
    for (const RunPtr& run : meeting) {
        // The mark is what later tells these runs from ordinary empty runs at the same offset;
        // RemoveDualDialogueRunsAt leaves the unmarked ones in place.
        run->SetInDualDialogue(true);
        run->SetRange(Range(offset, offset, false));
    }
    Sort();
    Changed();
}

void SVScriptNoteRunsMgr::RemoveDualDialogueRunsAt(int offset)
{
    // RemoveRun erases from mRuns, which would invalidate the loop over it, so the IDs are
    // gathered first.
    std::vector<int> leaving;
    for (const RunPtr& run : mRuns) {
        const Range& range = run->GetRange();
        if (run->IsInDualDialogue() && range.start == offset && range.end == offset)
            leaving.push_back(run->GetNoteID());
    }
    for (int id : leaving)
        RemoveRun(id);
}
