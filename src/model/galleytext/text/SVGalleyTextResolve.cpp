#include "model/galleytext/text/SVGalleyText.h"

#include "core/text/ranges/SVRangeSpec.h"

SVGenericRange<int> SVGalleyText::GetRange(const SVRangeSpec& range) const
{
    return ResolveRange(range);
}

int SVGalleyText::GetPosition(const SVPositionSpec& position) const
{
    return ResolvePosition(position);
}

SVGenericRange<int> SVGalleyText::ResolveRange(const SVRangeSpec& range) const
{
    std::scoped_lock lock(GetMutex());
    return SVRangeSpecAccessor::GetRange(range);
}

int SVGalleyText::ResolvePosition(const SVPositionSpec& position) const
{
    std::scoped_lock lock(GetMutex());
    return SVRangeSpecAccessor::GetPosition(position);
}
