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
    mRange = other.mRange;
    mUserData = other.mUserData;
    return *this;
}

SVAbstractParagraphRun::~SVAbstractParagraphRun() = default;

void SVAbstractParagraphRun::AdjustForEdit(int delta, int position)
{
    if (!mUserData || position < mRange.start || position > mRange.end)
        return;
    const int at = position - mRange.start;
    const int length = mRange.end - mRange.start;
    mUserData->EditIntAttributes("Offset", [delta, at, length](int offset) -> std::optional<int> {
        if (delta < 0 && at <= offset && offset <= at - delta)
            return std::nullopt;
        if (offset > at)
            offset = std::max(offset + delta, at);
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

void SVAbstractParagraphRun::SetUserData(std::shared_ptr<SVUserDataCollection> userData)
{
    mUserData = userData ? std::move(userData) : SVUserDataCollection::Create();
}

void SVAbstractParagraphRun::CloneUserData()
{
    mUserData = mUserData ? mUserData->Clone() : SVUserDataCollection::Create();
}
