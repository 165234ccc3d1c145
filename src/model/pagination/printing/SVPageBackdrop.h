#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/text/formats/SVFontDesc.h"

#include <optional>
#include <string>

class SVGalleyPrinterImp;
class SVGraphics;
class SVMultiPageText;
class SVPrintContext;

// The three layers of every printed, exported or pictured page: the backdrop (the page colour),
// the watermark written large along the diagonal, then the page's text through a page printer.
// A print job keeps one backdrop for all its pages, so that the watermark is fitted to the page
// once for the job.
class SVPageBackdrop {
public:
    // The watermark's placement: its text at its size, the rectangle whose bottom left corner it
    // turns about, and the turn in whole degrees (negative: down the page).
    struct WatermarkFit {
        std::string text;
        SVGenericRect<int> page;
        SVFontDesc font;
        SVGenericRect<int> rect;
        int degrees = 0;
    };

    // Backdrop, watermark, then the page's text (from the page's start) through the printer.
    // The text is drawn in the current theme when the PDF export keeps its colours or the theme
    // is "Night Mode" or "Midnight Mode"; otherwise in "Printing Mode", switched back afterwards
    // also when drawing throws. Answers whether the printer drew the page.
    bool PrintPage(SVGalleyPrinterImp& printer, SVMultiPageText& text, SVPrintContext& context, int pageIndex);

    // Fills the page bounds grown by half with the page's colour (white unless the print options
    // or the PDF export's keep-colours ask for colour).
    static void FillPageBackground(SVMultiPageText& text, SVPrintContext& context, SVGraphics& graphics,
                                   int pageIndex);
    // Draws the text's watermark (cut to its longest length) in light grey; nothing for an empty
    // one.
    void DrawWatermark(SVMultiPageText& text, SVPrintContext& context, SVGraphics& graphics);

    // The largest size from 288 points down to 20 at which the text's box, turned along the
    // page's diagonal and centred, fits the page; the text is drawn one point below that size.
    static WatermarkFit FitWatermark(SVGraphics& graphics, const std::string& text, const SVGenericRect<int>& page);
    // How many fits this backdrop computed.
    int GetFitCount() const { return mFits; }

private:
    std::optional<WatermarkFit> mFit;
    int mFits = 0;
};

namespace sv {

// The PDF export's keep-colours choice, process-wide while an export runs.
bool GetKeepColorsFlag();
// Sets the flag for its lifetime and puts back the value it found.
class KeepColorsScope {
public:
    explicit KeepColorsScope(bool keep);
    ~KeepColorsScope();
    KeepColorsScope(const KeepColorsScope&) = delete;
    KeepColorsScope& operator=(const KeepColorsScope&) = delete;

private:
    bool mKept;
};

// Makes a theme current for the text for its lifetime (nothing when it already is) and switches
// back to the previous one at its end, also when an exception ends it.
class ThemeSwitchScope {
public:
    ThemeSwitchScope(SVMultiPageText& text, const std::string& theme);
    ~ThemeSwitchScope();
    ThemeSwitchScope(const ThemeSwitchScope&) = delete;
    ThemeSwitchScope& operator=(const ThemeSwitchScope&) = delete;

private:
    SVMultiPageText& mText;
    std::string mPrevious;
};

// One page with its backdrop through a printer from the galley-printer factory.
bool PrintPageWithBackdrop(SVMultiPageText& text, SVPrintContext& context, int pageIndex,
                           SVPageBackdrop* backdrop = nullptr);

} // namespace sv
