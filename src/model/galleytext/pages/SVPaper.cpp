#include "model/galleytext/pages/SVPaper.h"

#include "core/kernel/SVException.h"
#include "core/strings/SVMeasurement.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/services/print/SVPrintFactory.h"

#include <cstdlib>

namespace {

// How far a printer's paper may be from a known paper, in points, for the known paper to be taken.
constexpr int kPrinterPaperTolerance = 7;

} // namespace

const std::vector<SVPaper>& SVPaper::GetTable()
{
    static const std::vector<SVPaper> table{
        {"US Letter", 8.5, 11.0},
        {"A4", 8.26, 11.69},
    };
    return table;
}

SVPaper SVPaper::GetDefault()
{
    const std::vector<SVPaper>& table = GetTable();
    // Without a print factory there is no printer to ask; asking would only throw, and a
    // conversion makes several texts, each asking once.
    if (!SVPrintFactory::GetInstance())
        return table.front();
    SVGenericDimension<int> printer;
    try {
        printer = SVPrintAreaInfo().GetPaperSize();
    } catch (const SVNoDefaultPrinterException&) {
        return table.front();
    }
    for (const SVPaper& row : table) {
        const SVGenericPoint<int> points = SVMeasurement::GetRoundedPointPair(row.width, row.height);
        if (std::abs(points.x - printer.width) <= kPrinterPaperTolerance &&
            std::abs(points.y - printer.height) <= kPrinterPaperTolerance)
            return row;
    }
    return table.front();
}
