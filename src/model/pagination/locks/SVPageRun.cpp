/*
 * Holds one locked page and moves its start, index, level and label through a stream, in the same
 * order both ways. The merged page count and the revision take part in comparison but not in the
 * stream.
 */
#include "model/pagination/locks/SVPageRun.h"

#include "core/streams/objects/ReadNamedIntField.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"

#include <utility>

// Index comes before level here; swapped arguments would still compile.
SVPageRun::SVPageRun(std::int32_t start, std::int32_t index, std::int32_t level, std::string label)
    : mStart(start), mLevel(level), mIndex(index), mLabel(std::move(label))
{
}

// Closes a written list and stands for no page.
SVPageRun SVPageRun::Terminator()
{
    return SVPageRun(kTerminatorStart, -1, -1, std::string());
}

void SVPageRun::Read(SVIStream& stream)
{
    // Read into copies: a run cut short keeps what it held.
    std::int32_t start = mStart;
    std::int32_t index = mIndex;
    std::int32_t level = mLevel;
    std::string label = mLabel;
    stream >> ReadNamedIntField{&start, "Start"} >> ReadNamedIntField{&index, "Index"}
           >> ReadNamedIntField{&level, "Level"};
    ReadNamedValue(stream, SVNamedValue(label, "Label"));
    mStart = start;
    mIndex = index;
    mLevel = level;
    mLabel = std::move(label);
}

void SVPageRun::Write(SVOStream& stream) const
{
    int start = mStart;
    int index = mIndex;
    int level = mLevel;
    WriteNamedValue(stream, SVNamedValue(start, "Start"));
    WriteNamedValue(stream, SVNamedValue(index, "Index"));
    WriteNamedValue(stream, SVNamedValue(level, "Level"));
    WriteNamedValue(stream, SVNamedValue(mLabel, "Label"));
}

bool SVPageRun::operator==(const SVPageRun& other) const
{
    // SVLockedPageMgr::Cleaned drops repeats by this test, so two runs that differ only in
    // revision are both kept.
    return mStart == other.mStart && mLevel == other.mLevel && mIndex == other.mIndex && mLabel == other.mLabel
           && mMergedPages == other.mMergedPages && mRevision == other.mRevision;
}
