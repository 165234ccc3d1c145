#pragma once

#include <memory>
#include <string>

class SVFontSpec;
class SVGraphics;

// Measures and cuts the texts of a report's columns on a scratch graphics of its own, made
// once per report. Without a graphics platform every text measures 0 and keeps its length.
// A width never comes out below 0, and a text cut to a width of 0 or less is empty.
class SVReportMeasurer {
public:
    SVReportMeasurer();
    ~SVReportMeasurer();
    SVReportMeasurer(const SVReportMeasurer&) = delete;
    SVReportMeasurer& operator=(const SVReportMeasurer&) = delete;

    int Width(const std::string& text, const SVFontSpec& font) const;
    // The text cut at its end to fit the width (mode 0).
    std::string Truncate(const std::string& text, int width, const SVFontSpec& font) const;

private:
    std::unique_ptr<SVGraphics> mGraphics;
};
