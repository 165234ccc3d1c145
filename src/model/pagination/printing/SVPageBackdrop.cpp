/*
 * Draws a page in layers: a background fill, the watermark, then the text through a printer
 * object. PrintPageWithBackdrop gets the printer from the installed factory and hands it to the
 * caller's SVPageBackdrop or to a temporary one; a caller that passes the same backdrop for
 * several pages reuses the watermark fit cached in it. The process-wide keep-colours flag, set
 * through KeepColorsScope, bears on both the fill colour and the theme the text is drawn in.
 */
#include "model/pagination/printing/SVPageBackdrop.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/print/SVPrintColorOptions.h"
#include "core/services/print/SVPrintContext.h"
#include "core/text/colors/SVThemes.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/pagination/printing/SVGalleyPrinter.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "model/pagination/printing/SVGalleyPrinterImp.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/SVSPText.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

bool gKeepColors = false;

constexpr int kLargestWatermarkSize = 288;
constexpr int kSmallestWatermarkSize = 20;
// The watermark's grey: 61000 of 65535 in each channel.
constexpr int kWatermarkGrey = 61000;

std::string CurrentThemeName() {
    const auto& themes = SVThemes::GetInstance();
    return themes ? themes->GetCurrentThemeName() : std::string();
}

SVColor ThemePageColor(const SVMultiPageText& text) {
    const auto& themes = SVThemes::GetInstance();
    return themes ? themes->GetColor(&text, "PageColor") : SVColor::White();
}

// The page colour of the revision set of the page's highest revision; none when no set is on it.
std::optional<SVColor> RevisionSetPageColor(const SVSPText& script, int pageIndex) {
    int64_t start = 0;
    int64_t end = 0;
    if (!script.GetPageTable().Range(pageIndex, script.GetTextSize(), &start, &end))
        return std::nullopt;
    const int level = script.GetRevisionLevelInRange({static_cast<int>(start), static_cast<int>(end), false});
    const SVRevisionMgr& revisions = script.GetRevisionMgr();
    // The level serves as an index into the revision list: with three sets, 0 to 2 pass, while a
    // negative level or one past the list gives no colour.
    if (level < 0 || level >= revisions.GetRevisionCount())
        return std::nullopt;
    return revisions.GetRevisions()[static_cast<std::size_t>(level)].GetPageColor();
}

// Halves go up below zero too: 2.5 gives 3 and -2.5 gives -2, where std::lround would give -3.
int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

} // namespace

namespace sv {

bool GetKeepColorsFlag() { return gKeepColors; }

// std::exchange stores the new value and yields the old one, so nested scopes unwind to the outer
// scope's value.
KeepColorsScope::KeepColorsScope(bool keep) : mKept(std::exchange(gKeepColors, keep)) {}

KeepColorsScope::~KeepColorsScope() { gKeepColors = mKept; }

ThemeSwitchScope::ThemeSwitchScope(SVMultiPageText& text, const std::string& theme)
    : mText(text), mPrevious(text.SwitchTheme(theme)) {}

// A destructor is noexcept by default, so an exception leaving it would end the program.
ThemeSwitchScope::~ThemeSwitchScope() {
    try {
        mText.SwitchTheme(mPrevious);
    } catch (...) {
        // The themes went away with the program's shut-down: there is nothing to switch back.
    }
}

bool PrintPageWithBackdrop(SVMultiPageText& text, SVPrintContext& context, int pageIndex, SVPageBackdrop* backdrop) {
    const SVGalleyPrinterFactory::Holder& factory = SVGalleyPrinterFactory::GetInstance();
    const std::unique_ptr<SVGalleyPrinterImp> printer =
        factory ? factory->CreatePrinter() : std::make_unique<SVGalleyPrinter>();
    // Without a printer nothing is drawn, not even the background.
    if (!printer)
        return false;
    SVPageBackdrop own;
    return (backdrop ? *backdrop : own).PrintPage(*printer, text, context, pageIndex);
}

} // namespace sv

bool SVPageBackdrop::PrintPage(SVGalleyPrinterImp& printer, SVMultiPageText& text, SVPrintContext& context,
                               int pageIndex) {
    {
        // The block ends this graphics object before the printer asks the context for its own.
        SVGraphics graphics = context.GetGraphics();
        FillPageBackground(text, context, graphics, pageIndex);
        DrawWatermark(text, context, graphics);
    }
    int64_t start = 0;
    int64_t end = 0;
    // The background and the watermark are already drawn here, so an answer of false leaves them
    // on the page.
    if (!text.GetPageTable().Range(pageIndex, text.GetTextSize(), &start, &end))
        return false;
    const std::string theme = CurrentThemeName();
    // Declared outside the if so that the switched theme lasts until the printer has drawn the
    // text.
    std::optional<sv::ThemeSwitchScope> printing;
    if (!sv::GetKeepColorsFlag() && theme != sv::themes::kNightMode && theme != sv::themes::kMidnightMode)
        printing.emplace(text, sv::themes::kPrintingMode);
    printer.PrintPage(text, context, static_cast<int>(start));
    return true;
}

void SVPageBackdrop::FillPageBackground(SVMultiPageText& text, SVPrintContext& context, SVGraphics& graphics,
                                        int pageIndex) {
    const SVGenericRect<int> bounds = context.GetPageBounds();
    // Bounds of 612 by 792 at 0, 0 give a fill of 918 by 1188 from the same corner; a corner away
    // from the origin is scaled as well.
    const SVGenericRect<int> area{RoundHalfUp(bounds.x * 1.5), RoundHalfUp(bounds.y * 1.5),
                                  RoundHalfUp(bounds.width * 1.5), RoundHalfUp(bounds.height * 1.5)};
    auto* script = dynamic_cast<SVSPText*>(&text);
    SVColor colour = SVColor::White();
    const SVPrintColorOptions options = SVPrintColorOptions::Current();
    // This choice stands for a text that is not a script, and for a script when none of the three
    // colour options is on.
    if (sv::GetKeepColorsFlag() || options.background) {
        colour = ThemePageColor(text);
        if (script && context.IsFileDestination())
            colour = script->GetRevisionPageColor(pageIndex);
    }
    // The revision colours decide over the choice above.
    const bool colouredRevisions = options.revisions;
    const bool colouredTextRevisions = options.textRevisions;
    const bool colouredBackground = options.background;
    if (script && (colouredRevisions || colouredTextRevisions || colouredBackground)) {
        // Revisions win over the background, and white is what remains: with only textRevisions
        // on, a script's page is white even when the keep-colours flag is up.
        if (colouredRevisions)
            colour = RevisionSetPageColor(*script, pageIndex).value_or(SVColor::White());
        else if (colouredBackground)
            colour = ThemePageColor(text);
        else
            colour = SVColor::White();
    }
    graphics.FillRect(area, colour);
}

SVPageBackdrop::WatermarkFit SVPageBackdrop::FitWatermark(SVGraphics& graphics, const std::string& text,
                                                          const SVGenericRect<int>& page) {
    WatermarkFit fit;
    fit.text = text;
    fit.page = page;
    const int w = page.width;
    const int h = page.height;
    // Down the page's diagonal, from its top left towards its bottom right.
    const double theta = w != 0 ? std::atan(static_cast<double>(h) / w) : std::numbers::pi / 2;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);

    SVFontDesc font;
    font.SetName("Arial");
    font.SetStyle(1);
    font.SetTextColor(SVColor::Black());
    font.SetBackgroundColor(SVColor::White());
    int size = kLargestWatermarkSize;
    SVGenericDimension<int> measured{};
    // Goes down one point at a time and stops at 20 points whether or not the text fits, so the
    // loop ends for a text of any length.
    for (;;) {
        font.SetSize(size);
        measured = graphics.MeasureText(text, font);
        // The turned text's box, as wide and as tall as the page holds.
        const double across = measured.width * cosine + measured.height * sine;
        // At 52.3 degrees a box of 400 by 100 needs about 324 across and 378 down, which a page of
        // 612 by 792 holds.
        const double down = measured.width * sine + measured.height * cosine;
        if ((across <= w && down <= h) || size <= kSmallestWatermarkSize)
            break;
        --size;
    }
    // Drawn with the font prepared for the next pass: one point below the size that fitted, its
    // box shrunk with it.
    font.SetSize(size - 1);
    font.SetTextColor(SVColor(kWatermarkGrey, kWatermarkGrey, kWatermarkGrey));
    font.SetBackgroundColor(SVColor::NoColor());
    fit.font = font;
    // The cast drops the fraction, so 52.3 becomes -52. The corner below is worked out from these
    // whole degrees, not from theta, so that it matches the turn that is drawn.
    fit.degrees = -static_cast<int>(theta * 180 / std::numbers::pi);
    // Scales the last measurement instead of measuring again: at size 100 the factor is 0.99, and
    // a width of 500 becomes 495.
    const double scale = size > 1 ? static_cast<double>(size - 1) / size : 1.0;
    const double width = measured.width * scale;
    const double height = measured.height * scale;
    // The text turns about its box's bottom left corner; that corner is placed so that the
    // turned box's centre is the page's.
    const double turned = -fit.degrees * std::numbers::pi / 180.0;
    const double centreX = page.x + w / 2.0;
    const double centreY = page.y + h / 2.0;
    // The box's centre lies half its width along the text and half its height above it from the
    // corner. A box of 400 by 100 turned by 52 degrees on a page of 612 by 792 at 0, 0 puts the
    // corner near 143, 269.
    const double cornerX = centreX - (width / 2.0 * std::cos(turned) + height / 2.0 * std::sin(turned));
    const double cornerY = centreY - (width / 2.0 * std::sin(turned) - height / 2.0 * std::cos(turned));
    const int boxWidth = static_cast<int>(std::lround(width));
    const int boxHeight = static_cast<int>(std::lround(height));
    // The corner is the box's bottom edge and y grows downwards, so the height is taken off to get
    // the top.
    fit.rect = {static_cast<int>(std::lround(cornerX)), static_cast<int>(std::lround(cornerY)) - boxHeight, boxWidth,
                boxHeight};
    return fit;
}

void SVPageBackdrop::DrawWatermark(SVMultiPageText& text, SVPrintContext& context, SVGraphics& graphics) {
    const std::string watermark = SVWatermarkSettings::CutToMaxLength(text.GetWatermarkText());
    if (watermark.empty())
        return;
    const SVGenericRect<int> page = context.GetPageBounds();
    // The fit is keyed by the cut text and the page bounds; the graphics is not part of the key,
    // so a backdrop should serve pages that measure text alike.
    if (!mFit || mFit->text != watermark || mFit->page != page) {
        mFit = FitWatermark(graphics, watermark, page);
        ++mFits;
    }
    graphics.DrawRotatedText(mFit->text, mFit->rect, 0, mFit->font, mFit->degrees);
}
