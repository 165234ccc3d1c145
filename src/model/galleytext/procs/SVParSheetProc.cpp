#include "model/galleytext/procs/SVFormatProcs.h"

#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <limits>

namespace {

// a × b, saturated to the 64-bit range.
int64_t SaturatedProduct(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// a / b for b ≠ 0, saturated (the one overflow is the lowest value divided by -1).
int64_t SaturatedQuotient(int64_t a, int64_t b)
{
    if (b == -1 && a == std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::max();
    return a / b;
}

} // namespace

SVSheetSpacingPair GetSheetSpacingPair(const par_info& sheet)
{
    const auto packed = static_cast<uint64_t>(sheet.par_carried[0]);
    return {static_cast<int32_t>(static_cast<uint32_t>(packed >> 32)), static_cast<int32_t>(static_cast<uint32_t>(packed))};
}

void SetSheetSpacingPair(par_info& sheet, SVSheetSpacingPair pair)
{
    const uint64_t packed = uint64_t(static_cast<uint32_t>(pair.from)) << 32 | static_cast<uint32_t>(pair.to);
    sheet.par_carried[0] = static_cast<int64_t>(packed);
}

int64_t SheetScaledSpacing(int64_t dependentSpacing, int64_t sheetSpacing, SVSheetSpacingPair pair)
{
    if (pair.from == 0)
        return dependentSpacing;
    // Space before in whole units of u keeps its count of units, now of v; any other space
    // before takes the sheet's count of units.
    const bool whole = pair.from == -1 || dependentSpacing % pair.from == 0;
    const int64_t units = whole ? SaturatedQuotient(dependentSpacing, pair.from) : SaturatedQuotient(sheetSpacing, pair.from);
    return SaturatedProduct(units, pair.to);
}

void SVParSheetProc(galley_rec* doc, const par_info* sheet, par_info* dependent, const par_info* mask)
{
    if (!doc || mask->spacing_before != 0 || !SVGalleyWrapper::GetHostWrapper(doc))
        return;
    dependent->spacing_before = SheetScaledSpacing(dependent->spacing_before, sheet->spacing_before, GetSheetSpacingPair(*sheet));
}
