/*
 * Turns range and position specs into integer offsets under the text's lock, and finds a
 * paragraph's range from its id. The public getters forward to the Resolve methods, which
 * SVGalleyTextScroller also calls with the lock already held, so the mutex must let one thread
 * lock it again.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/SVGalleyUtils.h"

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

// Walks forward and stops at the first paragraph whose id matches, so of two equal ids the earlier
// wins. A nil id skips the walk and, like an id without a match, gives the range starting at
// kUnresolvedRangeStart.
SVGenericRange<int> SVGalleyText::ImpGetParagraphRange(const SVUUID& id) const
{
    SVGenericRange<int> found(kUnresolvedRangeStart, 0, false);
    if (id.is_nil())
        return found;
    const int size = SVGalleyWrapper::GetTextSize();
    SVGalleyUtils::VisitParagraphs(SVGalleyUtils::kForward, SVGenericRange<int>(0, size), GetGalleyRef(),
        [&](const SVGenericRange<int>& range, const par_info& format) {
            if (GetParagraphID(format) != id)
                return kVisitorContinue;
            found = GetParagraphRange(range.start);
            return kVisitorStop;
        });
    return found;
}
