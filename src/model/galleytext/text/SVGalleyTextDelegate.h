#pragma once

#include "core/geometry/SVGenericRange.h"

#include <functional>

class SVAbstractParagraphRun;
class SVGalleyText;

// Three callables an owner gives a text (held weakly by the text): DeleteText asks the first to
// adjust the range it is about to delete; the paste of paragraph runs asks the second whether to
// take a run over and tells the third where each run was placed. The callers go through the
// members below, which answer for a callable that is not set: the range stays, every run is
// taken, a placement is ignored.
class SVGalleyTextDelegate {
public:
    using RangeAdjustment = std::function<void(SVGalleyText& text, SVGenericRange<int>& range)>;
    using RunFilter = std::function<bool(const SVAbstractParagraphRun& run, int value, const SVGenericRange<int>& range)>;
    using RunPlacement = std::function<void(const SVAbstractParagraphRun& run, int value, const SVGenericRange<int>& range)>;

    SVGalleyTextDelegate() = default;
    SVGalleyTextDelegate(RangeAdjustment adjustment, RunFilter filter, RunPlacement placement);

    void AdjustDeleteRange(SVGalleyText& text, SVGenericRange<int>& range) const;
    bool FilterRun(const SVAbstractParagraphRun& run, int value, const SVGenericRange<int>& range) const;
    void RunPlaced(const SVAbstractParagraphRun& run, int value, const SVGenericRange<int>& range) const;

    RangeAdjustment adjustRange;
    RunFilter filterRun;
    RunPlacement runPlaced;
};
