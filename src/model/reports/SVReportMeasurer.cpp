/*
 * Measures and shortens column text on a scratch graphics, with a fixed answer for each request
 * when none could be created.
 */
#include "model/reports/SVReportMeasurer.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/formats/SVFontSpec.h"

#include <algorithm>

SVReportMeasurer::SVReportMeasurer() {
    try {
        mGraphics = SVGraphics::CreateScratch();
    } catch (...) {
        // No graphics platform (a run that only gathers data): nothing is measured.
    }
}

SVReportMeasurer::~SVReportMeasurer() = default;

int SVReportMeasurer::Width(const std::string& text, const SVFontSpec& font) const {
    // A result of 0 can mean empty text or no graphics.
    if (!mGraphics || text.empty())
        return 0;
    return std::max(0, mGraphics->MeasureText(text, font).width);
}

std::string SVReportMeasurer::Truncate(const std::string& text, int width, const SVFontSpec& font) const {
    // Checked first, so a column without room yields nothing even when there is no graphics;
    // otherwise the text comes back uncut.
    if (width <= 0)
        return std::string();
    if (!mGraphics)
        return text;
    return mGraphics->TruncateText(text, width, font, 0);
}
