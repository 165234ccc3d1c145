#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVObserver.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/scripttext/SVSPTextSnapshotPart.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class SVGalleyText;
class SVPositionSpec;
class SVRangeSpec;
class SVScriptNote;
class SVScriptNoteMgr;

// The runs that anchor the notes of one script text, in run order: by start, then end, then the
// notes' creation times (a run whose note is missing first), then the note ID. The runs live in a
// vector that is sorted again whenever an edit may have changed their order, so the order holds
// whatever the edits did to the ranges.
//
// As a snapshot part of the text it hands every undo step of the text the runs' ranges by note
// ID and puts them back after an undo; a note whose run the restore removes leaves the note
// manager too, so no note is left without an anchor.
class SVScriptNoteRunsMgr : public SVObserver, public SVSPTextSnapshotPart {
public:
    using Range = SVGenericRange<int>;
    using RunPtr = std::shared_ptr<SVScriptNoteRun>;
    using Runs = std::vector<RunPtr>;
    using Snapshot = std::map<int, Range>;

    // The text's note manager is looked up through the text when a run is made. Unless told not
    // to observe, the runs start observing the text.
    SVScriptNoteRunsMgr(SVGalleyText* text, std::weak_ptr<SVScriptNoteMgr> manager, bool observe = true);
    ~SVScriptNoteRunsMgr() override;
    SVScriptNoteRunsMgr(const SVScriptNoteRunsMgr&) = delete;
    SVScriptNoteRunsMgr& operator=(const SVScriptNoteRunsMgr&) = delete;

    void Notify(const SVNotification& notification) override;
    // Registers for "ScriptNote Deleted" and "Did Show ScriptNote Dialog" from the text.
    virtual void StartObserving();
    // Stops observing and forgets the text and the runs.
    void DetachText();
    SVGalleyText* GetText() const { return mText; }

    // Removes the run of the ID, then adds one with the range.
    void AddRun(const Range& range, int noteID);
    void RemoveRun(int noteID);
    RunPtr GetRun(int noteID) const;
    const Runs& GetRuns() const { return mRuns; }
    Runs GetAllRuns() const { return mRuns; }
    std::size_t GetRunCount() const { return mRuns.size(); }
    // The first run with exactly the range's start and end; null when none.
    RunPtr GetRunAtRange(const Range& range) const;
    // The runs that meet the range, in run order.
    Runs GetNotesInRange(const Range& range, bool endRule) const;
    // The runs that lie inside the range.
    Runs GetContainedRuns(const Range& range) const;
    // The runs that meet the visible text, to one past the end of the paragraph that holds its
    // end.
    Runs GetVisibleRuns() const;
    // Note ID -> range of the runs that meet the range (end-of-text rule on).
    std::map<int, Range> GetRunRanges(const Range& range) const;
    // Every run for the document range, otherwise the runs that meet it; until the visitor
    // answers 1.
    void VisitRuns(const SVRangeSpec& range, const std::function<int(SVScriptNoteRun&)>& visitor) const;
    // The note of the index-th run (0-based); null outside.
    std::shared_ptr<SVScriptNote> GetNoteAtRunIndex(int index) const;
    // The ID of the run after (before) the note's run, wrapping; -1 without runs or run.
    int GetNextNoteID(const SVScriptNote& note) const;
    int GetPreviousNoteID(const SVScriptNote& note) const;

    // An edit of count characters at the position: inserted when positive, -count deleted
    // otherwise. Unanchored runs, and runs starting in an excluded range, stay.
    void ShiftRuns(const SVPositionSpec& position, int count);
    void ShiftRuns(int position, int count);
    void AddExcludedRange(const Range& range) { mExcludedRanges.push_back(range); }
    // The runs that meet the range are marked as lying in a dual dialogue and collapse to a
    // caret at the offset.
    void CollapseIntoDualDialogue(const Range& range, int offset);
    // Removes the runs marked as lying in a dual dialogue that are collapsed at the offset.
    void RemoveDualDialogueRunsAt(int offset);
    void ClearExcludedRanges() { mExcludedRanges.clear(); }

    // Note ID -> range of every run.
    Snapshot TakeSnapshot() const;
    // Makes the runs equal to the snapshot: runs of other IDs go (and their notes leave the note
    // manager), the others take the stored range or are added.
    void RestoreSnapshot(const Snapshot& snapshot);

    // ---- SVSPTextSnapshotPart ----
    SnapshotPtr TakeUndoSnapshot() const override;
    void RestoreUndoSnapshot(const SnapshotPtr& snapshot) override;

    // The range test: whether the run [rs, re] meets the query.
    bool Meets(const Range& run, const Range& query, bool endRule, bool containment) const;

private:
    bool Precedes(const SVScriptNoteRun& a, const SVScriptNoteRun& b) const;
    void Sort();
    void Changed() { mCachedSnapshot.reset(); }
    Runs::const_iterator Find(int noteID) const;
    std::shared_ptr<SVScriptNoteMgr> GetManager() const { return mManager.lock(); }

    Runs mRuns;
    SVGalleyText* mText;
    std::weak_ptr<SVScriptNoteMgr> mManager;
    std::vector<Range> mExcludedRanges;
    // The undo snapshot of the present runs, made on first demand after a change.
    mutable SnapshotPtr mCachedSnapshot;
};
