#include "model/revisions/SVDeletionMgr.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/RevisionStreamReads.h"
#include "model/revisions/SVRevisionMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Reads the stored points into a list of its own: every point must be there.
class DeletionRunsReader : public SVStreamObject {
public:
    void Read(SVIStream& stream) override {
        const std::int32_t count = sv::revisions::ReadStoredInt(stream, "VectorSize");
        if (count < 0 || count > stream.GetBytesLeft() / 4)
            sv::ThrowCorruptedFile();
        for (std::int32_t number = 1; number <= count; ++number) {
            SVDeletionRun run;
            sv::revisions::ReadStoredObject(stream, run, sv::ItemName("Object_", number).c_str());
            runs.push_back(run);
        }
        complete = true;
    }
    void Write(SVOStream&) const override {}

    SVDeletionMgr::Runs runs;
    bool complete = false;
};

bool DeletionRunPrecedes(const SVDeletionRun& a, const SVDeletionRun& b) {
    if (a.GetPosition() != b.GetPosition())
        return a.GetPosition() < b.GetPosition();
    return a.GetRevisionID() < b.GetRevisionID();
}

// The first point at or after the position: the points are kept in position order, so every
// query finds its stretch by halves (the margin drawing asks for every page).
template <class Runs>
auto FirstAtOrAfter(Runs& runs, std::int32_t position) {
    return std::partition_point(runs.begin(), runs.end(),
                                [position](const SVDeletionRun& r) { return r.GetPosition() < position; });
}

} // namespace

SVDeletionMgr::~SVDeletionMgr() = default;

void SVDeletionMgr::Sort() { std::stable_sort(mRuns.begin(), mRuns.end()); }

void SVDeletionMgr::Read(SVIStream& stream) {
    DeletionRunsReader reader;
    sv::revisions::ReadStoredObject(stream, reader, "Deletions");
    if (!reader.complete)
        sv::ThrowCorruptedFile();
    mRuns = std::move(reader.runs);
    Sort();
}

void SVDeletionMgr::Write(SVOStream& stream) const {
    SVDeletionMgr unique(*this);
    unique.RemoveDuplicateDeletions();
    stream.WriteObject(SVStreamObjectVector<SVDeletionRun>(static_cast<const Runs&>(unique.mRuns)));
}

void SVDeletionMgr::AddDeletion(std::int32_t revisionID, std::int32_t position) {
    auto run = FirstAtOrAfter(mRuns, position);
    while (run != mRuns.end() && run->GetPosition() == position && run->GetRevisionID() != revisionID)
        ++run;
    if (run != mRuns.end() && run->GetPosition() == position && run->GetRevisionID() == revisionID)
        return;
    // After the points of its position: the list stays in position order, points of one
    // position in the order they came, without sorting it again for every point a file adds.
    mRuns.insert(run, SVDeletionRun(position, revisionID));
}

bool SVDeletionMgr::RemoveDeletionsInRange(std::int32_t revisionID, const SVGenericRange<int>& range) {
    const auto removed = std::remove_if(mRuns.begin(), mRuns.end(), [&](const SVDeletionRun& r) {
        return r.GetPosition() >= range.start && r.GetPosition() < range.end &&
               (revisionID == -1 || r.GetRevisionID() == revisionID);
    });
    const bool any = removed != mRuns.end();
    mRuns.erase(removed, mRuns.end());
    return any;
}

void SVDeletionMgr::RemoveDeletionsInClosedRange(const SVGenericRange<int>& range) {
    std::erase_if(mRuns, [&](const SVDeletionRun& r) {
        return r.GetPosition() >= range.start && r.GetPosition() <= range.end;
    });
}

void SVDeletionMgr::ShiftDeletions(std::int32_t change, std::int32_t position) {
    auto run = std::partition_point(mRuns.begin(), mRuns.end(),
                                    [position](const SVDeletionRun& r) { return r.GetPosition() <= position; });
    // Points after the change move by it or onto its position, so the list stays in position
    // order. In 64 bits: a stored point near the top of the range must not wrap.
    const std::int64_t end = std::int64_t{position} - std::int64_t{change};
    for (; run != mRuns.end(); ++run) {
        std::int64_t moved = std::int64_t{run->GetPosition()} + change;
        if (change < 0 && run->GetPosition() < end)
            moved = position;
        run->SetPosition(static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, std::numeric_limits<std::int32_t>::max())));
    }
}

bool SVDeletionMgr::FindDeletion(std::int32_t revisionID, const SVGenericRange<int>& range, std::int32_t& foundID,
                                 std::int32_t& foundPosition) const {
    // The points are in position order: the first match, in list order, lies in the stretch of
    // points from the range's start on.
    const bool empty = range.start == range.end;
    for (auto r = FirstAtOrAfter(mRuns, range.start); r != mRuns.end(); ++r) {
        const int p = r->GetPosition();
        if (empty ? p != range.start : p >= range.end)
            break;
        if (revisionID != -1 && r->GetRevisionID() != revisionID)
            continue;
        foundID = r->GetRevisionID();
        foundPosition = p;
        return true;
    }
    return false;
}

std::int32_t SVDeletionMgr::GetHighestRevisionIDInRange(const SVGenericRange<int>& range) const {
    std::int32_t highest = -1;
    for (auto r = FirstAtOrAfter(mRuns, range.start); r != mRuns.end() && r->GetPosition() <= range.end; ++r)
        highest = std::max(highest, r->GetRevisionID());
    return highest;
}

void SVDeletionMgr::WalkRange(const SVRevisionMgr& revisions, const SVGenericRange<int>& range,
                              const std::function<bool(int)>& callback) const {
    auto run = FirstAtOrAfter(mRuns, range.start);
    for (; run != mRuns.end() && run->GetPosition() < range.end; ++run) {
        if (!callback(revisions.IndexOfRevisionID(run->GetRevisionID())))
            return;
    }
    // Skip to the first point at or after the range's end (the range may have started past it).
    run = std::find_if(run, mRuns.end(), [&range](const SVDeletionRun& r) { return r.GetPosition() >= range.end; });
    if (mText && run != mRuns.end() && *run == mRuns.back() && range.end == mText->GetTextSize())
        callback(revisions.IndexOfRevisionID(run->GetRevisionID()));
}

int SVDeletionMgr::GetLastDeletion(const SVRevisionMgr& revisions, const SVGenericRange<int>& range) const {
    int highest = -1;
    WalkRange(revisions, range, [&highest](int index) {
        highest = std::max(highest, index);
        return true;
    });
    return highest;
}

bool SVDeletionMgr::DeletionForRangeInRevision(const SVRevisionMgr& revisions, const SVGenericRange<int>& range,
                                               int revisionIndex) const {
    bool found = false;
    WalkRange(revisions, range, [&](int index) {
        found = index == revisionIndex;
        return !found;
    });
    return found;
}

void SVDeletionMgr::RemoveDuplicateDeletions() {
    // Equal points need not be neighbours among points of one position: order those by revision
    // first (their order is free), then keep one of each.
    std::stable_sort(mRuns.begin(), mRuns.end(), DeletionRunPrecedes);
    mRuns.erase(std::unique(mRuns.begin(), mRuns.end()), mRuns.end());
}

void SVDeletionMgr::SetRuns(const Runs& runs) {
    mRuns = runs;
    Sort();
}
