/*
 * Keeps a paragraph's range and its attached user data in step with edits, and decides whether a
 * deletion takes the run away. Offsets inside the user data are relative to the run's start, so
 * AdjustForEdit relies on the range having been refitted first.
 */
#include "model/galleytext/text/SVAbstractParagraphRun.h"

#include "core/services/documents/SVUserDataCollection.h"

#include <algorithm>
#include <optional>
#include <utility>

SVAbstractParagraphRun::SVAbstractParagraphRun() : mUserData(SVUserDataCollection::Create()) {}

SVAbstractParagraphRun::SVAbstractParagraphRun(const SVGenericRange<int>& range)
    : mRange(range), mUserData(SVUserDataCollection::Create())
{
}

SVAbstractParagraphRun::SVAbstractParagraphRun(const SVAbstractParagraphRun& other)
    : mRange(other.mRange), mUserData(other.mUserData)
{
}

SVAbstractParagraphRun& SVAbstractParagraphRun::operator=(const SVAbstractParagraphRun& other)
{
    // The target's own state flag is left as it was. The range is written directly, whereas Assign
    // goes through the virtual SetRange.
    mRange = other.mRange;
    mUserData = other.mUserData;
    return *this;
}

SVAbstractParagraphRun::~SVAbstractParagraphRun() = default;

void SVAbstractParagraphRun::AdjustForEdit(int delta, int position)
{
    // A moved-from run has no collection. An edit exactly at the run's end still counts as inside.
    if (!mUserData || position < mRange.start || position > mRange.end)
        return;
    const int at = position - mRange.start;
    const int length = mRange.end - mRange.start;
    // Returning nullopt drops the attribute. With at 5 and delta -3, offsets 5 to 8 go and 9
    // becomes 6; with delta 3, offset 5 stays and 6 becomes 9.
    mUserData->EditIntAttributes("Offset", [delta, at, length](int offset) -> std::optional<int> {
        if (delta < 0 && at <= offset && offset <= at - delta)
            return std::nullopt;
        if (offset > at)
            offset = std::max(offset + delta, at);
        // Checked after the shift because length already reflects the edit; an offset equal to
        // length is kept.
        if (offset > length)
            return std::nullopt;
        return offset;
    });
}

void SVAbstractParagraphRun::Assign(const SVAbstractParagraphRun& other)
{
    SetRange(other.mRange);
    mUserData = other.mUserData;
}

bool SVAbstractParagraphRun::IsPositionBeforeEnd(int position) const
{
    if (mRange.start >= mRange.end)
        return position == mRange.start;
    return position < mRange.end;
}

void SVAbstractParagraphRun::MoveBy(int change)
{
    SetRange({mRange.start + change, mRange.end + change, false});
}

bool SVAbstractParagraphRun::HasSameRange(const SVAbstractParagraphRun& other) const
{
    return mRange.start == other.mRange.start && mRange.end == other.mRange.end;
}

bool SVAbstractParagraphRun::IsRemovedBy(int position, int start, int end) const
{
    if (mStateFlag != 0)
        return false;
    if (start < end) {
        // A run that ends where the deletion ends survives when it is empty, or when the deletion
        // is reported at that very end.
        if (mRange.end == end && (mRange.start >= mRange.end || position == end))
            return false;
    }
    // For a run of 10 to 20, deleting 5 to 20 reported at 5 removes it, while the same deletion
    // reported at 20 has already returned false.
    return mRange.start >= start && mRange.end <= end;
}

int AdjustPositionForRemoval(int position, int start, int end)
{
    if (position <= start)
        return position;
    // Deleting 5 to 8 takes 9 to 6, and both 7 and 8 to 5.
    if (position > end)
        return position - (end - start);
    return start;
}

void SVAbstractParagraphRun::SetUserData(std::shared_ptr<SVUserDataCollection> userData)
{
    // Null is replaced by an empty collection, so the run has one to edit or clone afterwards.
    mUserData = userData ? std::move(userData) : SVUserDataCollection::Create();
}

void SVAbstractParagraphRun::CloneUserData()
{
    mUserData = mUserData ? mUserData->Clone() : SVUserDataCollection::Create();
}
