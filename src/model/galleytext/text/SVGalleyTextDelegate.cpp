/*
 * Wraps three optional callables in members that can be called whether or not one was given, since
 * calling an empty std::function throws.
 */
#include "model/galleytext/text/SVGalleyTextDelegate.h"

#include <utility>

SVGalleyTextDelegate::SVGalleyTextDelegate(RangeAdjustment adjustment, RunFilter filter, RunPlacement placement)
    : adjustRange(std::move(adjustment)), filterRun(std::move(filter)), runPlaced(std::move(placement))
{
}

void SVGalleyTextDelegate::AdjustDeleteRange(SVGalleyText& text, SVGenericRange<int>& range) const
{
    // The range goes by reference, so what the callable writes into it is what the caller goes on
    // with.
    if (adjustRange)
        adjustRange(text, range);
}

bool SVGalleyTextDelegate::FilterRun(const SVAbstractParagraphRun& run, int value,
    const SVGenericRange<int>& range) const
{
    return filterRun ? filterRun(run, value, range) : true;
}

void SVGalleyTextDelegate::RunPlaced(const SVAbstractParagraphRun& run, int value,
    const SVGenericRange<int>& range) const
{
    if (runPlaced)
        runPlaced(run, value, range);
}
