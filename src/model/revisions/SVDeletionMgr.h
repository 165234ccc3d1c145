#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/revisions/SVDeletionRun.h"

#include <cstdint>
#include <functional>
#include <vector>

class SVGalleyText;
class SVRevisionMgr;

// The deletion points of one script (or of one clipboard scrap), sorted by position and kept in
// step with later edits: deleted text leaves nothing in the text, so each deletion made in
// revision mode is recorded here to earn its revision mark and to count for its page.
//
// The manager measures the end of the text against the text its owner sets (the script its own
// script text, the scrap its own text); with none set, no deletion counts as lying at the end of
// a text.
//
// Stream form: the points as one block ("VectorSize", then "Object_1"…), duplicates left out;
// reading replaces the points and sorts them. Reading takes every point before anything
// changes: a count the bytes left cannot hold, a bad point or a value cut short raises
// "Corrupted file" and the manager keeps its points.
class SVDeletionMgr : public SVStreamObject {
public:
    using Runs = std::vector<SVDeletionRun>;

    SVDeletionMgr() = default;
    SVDeletionMgr(const SVDeletionMgr&) = default;
    SVDeletionMgr& operator=(const SVDeletionMgr&) = default;
    ~SVDeletionMgr() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Records a point unless the same (position, revision) is there already.
    void AddDeletion(std::int32_t revisionID, std::int32_t position);
    // The points with start <= p < end of the revision (-1: every revision); true when any went.
    bool RemoveDeletionsInRange(std::int32_t revisionID, const SVGenericRange<int>& range);
    // Every point with start <= p <= end, whatever its revision.
    void RemoveDeletionsInClosedRange(const SVGenericRange<int>& range);
    // After a change of length d at q (a deletion is negative): points after q move by d, and
    // those inside deleted text collapse onto q. Points at q or before never move.
    void ShiftDeletions(std::int32_t change, std::int32_t position);
    // The first point, in list order, of the revision (-1: any) with start <= p < end, or
    // p == start for an empty range.
    bool FindDeletion(std::int32_t revisionID, const SVGenericRange<int>& range, std::int32_t& foundID,
                      std::int32_t& foundPosition) const;
    // The highest revision ID, as a number, of the points with start <= p <= end; -1 when none.
    std::int32_t GetHighestRevisionIDInRange(const SVGenericRange<int>& range) const;
    // The highest list index of the revision sets of the points in the range (see WalkRange);
    // -1 when none.
    int GetLastDeletion(const SVRevisionMgr& revisions, const SVGenericRange<int>& range) const;
    // Whether a point in the range (see WalkRange) belongs to the set at the list index.
    bool DeletionForRangeInRevision(const SVRevisionMgr& revisions, const SVGenericRange<int>& range,
                                    int revisionIndex) const;
    // Leaves one of each group of equal points.
    void RemoveDuplicateDeletions();

    const Runs& GetRuns() const { return mRuns; }
    void SetRuns(const Runs& runs);

    void SetText(const SVGalleyText* text) { mText = text; }
    const SVGalleyText* GetText() const { return mText; }

    // Hands the callback the list index of each point's revision set (-1 when its ID is not
    // listed) for the points with start <= p < end, in list order, until it answers false. The
    // end-of-text rule: when the range ends at the end of the manager's text and the first point
    // at or after the range's end is the last point (or equal to it), that point is handed over
    // too, so a deletion at the very end of the text counts for the text's last range.
    void WalkRange(const SVRevisionMgr& revisions, const SVGenericRange<int>& range,
                   const std::function<bool(int)>& callback) const;

private:
    void Sort();

    Runs mRuns;
    const SVGalleyText* mText = nullptr;
};
