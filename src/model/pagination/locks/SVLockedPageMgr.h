#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/pagination/locks/SVPageRun.h"

#include <cstdint>
#include <string>
#include <vector>

class SVAdjustPageChooser;
class SVKeyEvent;
class SVLockedPageOwner;
class SVMultiPageText;
class SVPositionSpec;
class SVRangeSpec;

// The locked pages of one script text: once locked, every page keeps its number and its first
// word stays at its top. Text added later flows onto inserted pages numbered after the page they
// follow (5A, 5B); deleted text leaves combined numbers (5-6).
//
// The runs are kept in ascending order of their starts (equal starts allowed, starts of -1 only
// for a moment inside a change), so every lookup by offset searches them by halves. Labels, once
// computed for a run, are stored and never recomputed; the labels of pages the text has grown
// into (5A after page 5) are computed when asked.
//
// The manager answers the page labels of its text: it installs its label formatter and parser on
// the text (SVMultiPageText::SetPageLabelFunctions) and gives the plain ones back when it goes.
// Main thread only, under the text's lock.
class SVLockedPageMgr : public SVStreamObject {
public:
    // Starts can reach at most this high level and index when they are read: the label walks
    // stay short whatever a file says.
    static constexpr std::int32_t kMaxLevel = 64;
    static constexpr std::int32_t kMaxIndex = 1 << 20;

    explicit SVLockedPageMgr(SVMultiPageText& text);
    SVLockedPageMgr(const SVLockedPageMgr&) = delete;
    SVLockedPageMgr& operator=(const SVLockedPageMgr&) = delete;
    ~SVLockedPageMgr() override;

    // The script text that closes dual dialogues and knows the revisions (may be null: nothing
    // to close, no revisions).
    void SetOwner(SVLockedPageOwner* owner) { mOwner = owner; }

    // A list of runs (the terminator run added when the list is not empty). Reading drops a
    // final terminator, drops runs starting outside the text, sorts stably, caps levels and
    // indexes, then completes the labels; data that does not read leaves the list as it was.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // ---- queries ----

    bool HasLockedPages() const { return !mRuns.empty(); }
    bool IsLockedPageStart(const SVPositionSpec& position) const;
    // The first run start after `after` inside [range start, range end), looking only at runs
    // after the first; -1 when none.
    int NextLockedPageStart(int after, const SVRangeSpec& range) const;
    int NextLockedPageStart(int after, const SVGenericRange<int>& range) const;
    // The label of the page that holds the position; mode goes to the text's page lookup.
    std::string GetPageLabel(const SVPositionSpec& position, int mode) const;
    std::string GetPageLabelAt(int offset, int mode) const;
    // The start of the first page labelled so (see the class notes in the .cpp).
    int FindPageByLabel(const std::string& label) const;
    bool HasInsertedPages() const;
    const std::vector<SVPageRun>& GetRuns() const { return mRuns; }
    int GetRunCount() const { return static_cast<int>(mRuns.size()); }
    // The page number of the first page: the header's starting page plus 1.
    int GetFirstPageNumber() const;
    // The highest revision level on the page (from the start of the page of the locked run at or
    // before it to the page's end); -1 when none.
    int GetPageRevisionLevel(int pageIndex) const;
    // The page index of the locked run at or before the page; the page itself without runs.
    int GetLockedPageIndex(int pageIndex) const;
    int GetMaxLevel() const;
    int GetMaxIndex() const;
    bool IsPageStartAt(int offset) const;
    const SVPageRun* FindRunAt(int offset) const;
    // The revision-list index of the revision set of the run starting at the offset; -1 when none.
    int GetPageRevision(int offset) const;
    std::int64_t CountMergedPages(const SVGenericRange<int>& range) const;
    bool HasLabel(const std::string& label) const;
    // A copy of the run, a default run past the end.
    SVPageRun GetRun(int index) const;
    // "Delete" at a caret on a locked page start (after the first), or "FwdDelete" one character
    // before one, would remove the character before the page: the key is refused.
    bool IsDeletionBlocked(const SVKeyEvent& event) const;

    // ---- changes ----

    void LockPages();
    // All, or only the pages of the last lock (all when no page was inserted).
    void UnlockPages(bool all);
    void RelockPagesAfter(const SVPositionSpec& position);
    void InsertPageBreak(const SVPositionSpec& position);
    // Asks the chooser which of the labels around the position should begin there and moves
    // that run; the first page never moves (alert).
    void AdjustPage(const SVPositionSpec& position, SVAdjustPageChooser& chooser);
    void SetPageLabel(const SVPositionSpec& position, const std::string& label);
    // Unlocks the locked page that holds the position: its text joins the locked page before it,
    // and the other pages keep their labels. The first page stays locked (alert beep).
    void UnlockPageAt(const SVPositionSpec& position);
    // The revision mark of the run at the index (-1: none); nothing for an index outside the runs.
    void SetRunRevision(int index, std::int32_t revision);
    // Replaces the list (runs from a document: cleaned as Read does), then completes the labels.
    void SetLockedPages(std::vector<SVPageRun> runs);
    // After an insertion (n > 0) or deletion (n < 0) of |n| characters at the offset: moves the
    // starts behind it and folds pages that became empty into their neighbours.
    void ShiftPageStarts(int lengthChange, int offset);
    // Labels every unlabelled run, then folds emptied runs into the run before them.
    void CompleteLabels();

    // "5" and "6" give "5-6"; "5-6" and "7" give "5-7".
    static std::string CombineLabels(const std::string& a, const std::string& b);
    // The label of the run at the index (stored, or made from the runs before it).
    std::string GetRunLabel(int index) const;

private:
    // Index of the last run starting at or before the offset, -1 when none.
    int LastRunAtOrBefore(int offset) const;
    // Index of the first run starting after the offset (the run count when none).
    int FirstRunAfter(int offset) const;
    int FirstRunAtOrAfter(int offset) const;
    int HighestLevelZeroIndex() const;
    int PageOf(int offset, int mode) const;
    int PageStart(int pageIndex) const;
    int ResolvePosition(const SVPositionSpec& position) const;
    void CloseDDsInEdit();
    // Drops runs starting outside the text (terminators included), bounds levels and indexes
    // (-1 kept), sorts stably and drops exact repeats.
    std::vector<SVPageRun> Cleaned(std::vector<SVPageRun> runs) const;
    // Removes the runs with start -1, adding their pages to the run before them.
    void DropEmptiedRuns();
    void InstallLabelFunctions();

    SVMultiPageText& mText;
    SVLockedPageOwner* mOwner = nullptr;
    std::vector<SVPageRun> mRuns;
};
