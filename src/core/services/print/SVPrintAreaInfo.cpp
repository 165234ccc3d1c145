/*
 * Answers paper geometry from one process-wide cache, which the first query fills from the
 * platform's page setup or with US Letter. The getters without a context go through
 * ComputeIfNeeded, so the platform is read once until ForgetPaperRect clears the flag. The
 * context, document and Imp forms and GetPaperSize pass the cache by and ask the platform at each
 * call.
 */
#include "core/services/print/SVPrintAreaInfo.h"

#include "core/kernel/SVException.h"
#include "core/services/print/SVPrintAreaImp.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintFactory.h"

#include <cmath>
#include <limits>

namespace {

// The process-wide paper cache, shared by every SVPrintAreaInfo.
struct PaperCache {
    SVGenericRect<int> paper;
    SVGenericRect<int> printable;
    SVGenericRect<int> page;
    // Covers all three rectangles together; clearing it leaves their old values in place until the
    // next query overwrites them.
    bool computed = false;
};

PaperCache& Cache() {
    static PaperCache cache;
    return cache;
}

// Papers narrower than 4 inches (none at all included) are taken for a setup without paper.
constexpr int kNarrowestPaper = 288;
// US Letter, and its sheet inset by 0.12 inch on every side, edge by edge in whole points.
constexpr SVGenericRect<int> kLetterPaper(0, 0, 612, 792);
// 0.12 inch is 8.64 points: left and top round to 9, right 603.36 to 603 and bottom 783.36 to 783,
// giving width 594 and height 774.
constexpr SVGenericRect<int> kLetterPage(9, 9, 594, 774);

int ToWholePoints(double points) {
    // NaN, infinities and negative sizes become 0 here, since none of them has a usable whole
    // value.
    if (!std::isfinite(points) || points <= 0.0)
        return 0;
    // Tested before the cast, because a value beyond the range of int would not survive it. An
    // ordinary 595.3 goes on to give 595.
    if (points >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(points));
}

} // namespace

SVPrintAreaInfo::SVPrintAreaInfo() {
    if (const auto& factory = SVPrintFactory::GetInstance())
        mImp = factory->CreatePrintAreaImp();
}

SVPrintAreaInfo::~SVPrintAreaInfo() = default;

SVGenericRect<int> SVPrintAreaInfo::InsetRect(const SVGenericRect<int>& rect) {
    // The size loses the inset twice, once for each side: a 612 by 792 paper at the origin gives
    // {8, 8, 596, 776}.
    return {rect.x + kPrintableInset, rect.y + kPrintableInset, rect.width - 2 * kPrintableInset,
            rect.height - 2 * kPrintableInset};
}

void SVPrintAreaInfo::ComputeIfNeeded() const {
    PaperCache& cache = Cache();
    if (cache.computed)
        return;
    SVGenericRect<int> paper;
    SVGenericRect<int> page;
    if (mImp)
        mImp->Refresh(paper, page);
    // Only the width decides: 287 falls back to Letter, 288 is kept. The fallback replaces the
    // page as well, and its printable rectangle is the 9-point one, not InsetRect's 8.
    if (paper.width < kNarrowestPaper) {
        cache.paper = kLetterPaper;
        cache.printable = kLetterPage;
        cache.page = kLetterPage;
    } else {
        cache.paper = paper;
        cache.printable = InsetRect(paper);
        cache.page = page;
    }
    // Set last, so that if Refresh throws, the cache stays uncomputed and the next query tries
    // again.
    cache.computed = true;
}

SVGenericRect<int> SVPrintAreaInfo::GetPaperRect() const {
    ComputeIfNeeded();
    return Cache().paper;
}

SVGenericRect<int> SVPrintAreaInfo::GetPrintableRect() const {
    ComputeIfNeeded();
    return Cache().printable;
}

SVGenericRect<int> SVPrintAreaInfo::GetPageRect() const {
    ComputeIfNeeded();
    return Cache().page;
}

// A paper set after a query lasts until ForgetPaperRect; one set while the cache is uncomputed is
// overwritten by the next query.
void SVPrintAreaInfo::SetPaperRect(const SVGenericRect<int>& rect) {
    PaperCache& cache = Cache();
    cache.paper = rect;
    cache.printable = InsetRect(rect);
}

void SVPrintAreaInfo::ForgetPaperRect() { Cache().computed = false; }

SVGenericDimension<int> SVPrintAreaInfo::GetPaperSize() const {
    const auto& factory = SVPrintFactory::GetInstance();
    if (!factory)
        throw SVNoDefaultPrinterException();
    const SVGenericDimension<double> size = factory->GetCurrentPrinterPaperSize();
    return {ToWholePoints(size.width), ToWholePoints(size.height)};
}

SVGenericRect<int> SVPrintAreaInfo::GetImpPaperRect() const { return mImp ? mImp->GetPaperRect() : SVGenericRect<int>(); }

SVGenericRect<int> SVPrintAreaInfo::GetImpPrintableRect() const {
    return mImp ? mImp->GetPrintableRect() : SVGenericRect<int>();
}

SVGenericRect<int> SVPrintAreaInfo::GetDocumentPageRect(SVDocument* document) const {
    return mImp ? mImp->GetDocumentPageRect(document) : SVGenericRect<int>();
}

// Needs both this object's implementation and the context's; when either is null the margin is 0,
// as the rectangles below are empty.
int SVPrintAreaInfo::GetTopMargin(const SVPrintContext& context) const {
    return mImp && context.GetImp() ? mImp->GetTopMargin(*context.GetImp()) : 0;
}

int SVPrintAreaInfo::GetBottomMargin(const SVPrintContext& context) const {
    return mImp && context.GetImp() ? mImp->GetBottomMargin(*context.GetImp()) : 0;
}

SVGenericRect<int> SVPrintAreaInfo::GetPaperRect(const SVPrintContext& context) const {
    return mImp && context.GetImp() ? mImp->GetPaperRect(*context.GetImp()) : SVGenericRect<int>();
}

SVGenericRect<int> SVPrintAreaInfo::GetPrintableRect(const SVPrintContext& context) const {
    return mImp && context.GetImp() ? mImp->GetPrintableRect(*context.GetImp()) : SVGenericRect<int>();
}

SVGenericRect<int> SVPrintAreaInfo::GetPageRect(const SVPrintContext& context) const {
    return mImp && context.GetImp() ? mImp->GetPageRect(*context.GetImp()) : SVGenericRect<int>();
}
