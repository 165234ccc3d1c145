/*
 * Tests a page's margins against its height in points and mends them. FindFault reports the first
 * rule broken and KeepRoomForALine puts defaults in place of the offending margins; both rest on
 * the same two helper tests, so they agree on what fits.
 */
#include "model/galleytext/pages/SVPageMargins.h"

namespace {

bool TopAndBottomFit(const SVPageMargins& margins, double pageHeight) {
    // On a 792-point page the limit is 780: margins of 700 and 80 just fit, 700 and 81 do not.
    return margins.top + margins.bottom <= pageHeight - SVPageMargins::kLinePoints;
}

bool BandFits(int margin, double pageHeight) { return margin <= pageHeight - SVPageMargins::kLinePoints; }

} // namespace

SVPageMargins::Fault SVPageMargins::FindFault(double pageHeight) const {
    if (!TopAndBottomFit(*this, pageHeight))
        return Fault::kTopAndBottom;
    if (!BandFits(header, pageHeight))
        return Fault::kHeader;
    if (!BandFits(footer, pageHeight))
        return Fault::kFooter;
    return Fault::kNone;
}

const char* SVPageMargins::DescribeFault(Fault fault) {
    switch (fault) {
    case Fault::kTopAndBottom:
        return "The top and bottom margins leave no room for a line of text on this paper.";
    case Fault::kHeader:
        return "The header margin leaves no room for a line of text on this paper.";
    case Fault::kFooter:
        return "The footer margin leaves no room for a line of text on this paper.";
    case Fault::kNone:
        break;
    }
    return "";
}

void SVPageMargins::KeepRoomForALine(double pageHeight) {
    if (!TopAndBottomFit(*this, pageHeight)) {
        // Both are reset together, because the test judges only their sum.
        top = kDefaultTop;
        bottom = kDefaultBottom;
    }
    if (!BandFits(header, pageHeight))
        header = kDefaultHeader;
    if (!BandFits(footer, pageHeight))
        footer = kDefaultFooter;
}
