// Drawing the pages of a multi-page text: the desk between pages, the band and outline around
// each page (or the end-of-page line outside page view), the margin bands, and the header and
// footer of each page.

#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVHeaderDisplayObject.h"

#include "model/galleytext/pages/SVDrawingTextColor.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVOffscreenGraphics.h"
#include "core/graphics/SVOffscreenGraphicsFactory.h"
#include "core/graphics/SVPen.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/print/SVPrintColorOptions.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/regions/SVRegion.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/graphics/SVGalleyDrawScope.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The visible area of a header or footer copy: large enough for any band.
constexpr SVGenericRect<int> kBandVisibleArea{-2000, -2000, 4000, 4000};

bool IsDarkTheme()
{
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return false;
    const std::string name = themes->GetCurrentThemeName();
    return name == "Night Mode" || name == "Midnight Mode";
}

// The rectangle grown by one unit on every side.
SVGenericRect<int> Grown(const SVGenericRect<int>& rect)
{
    return {rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2};
}

SVRegion Difference(const SVGenericRect<int>& outer, const SVGenericRect<int>& inner)
{
    SVRegion region(outer);
    region.Subtract(SVRegion(inner));
    return region;
}

// Fills the region with a pen of width 0 and a solid brush of the colour, rectangle by rectangle:
// such a pen frames no rectangle, where a region's outline would be stroked on some platforms.
void FillRegion(SVGraphics& graphics, const SVRegion& region, const SVColor& color)
{
    const SVPen pen(0, 0, color, SVPen::kSolid);
    const SVBrush brush(color, 0);
    for (int i = 0; i < region.GetRectCount(); ++i)
        graphics.DrawRect(region.GetRectAt(i), pen, brush);
}

void FrameRect(SVGraphics& graphics, const SVGenericRect<int>& rect, const SVColor& color)
{
    graphics.DrawRect(rect, SVPen(color, SVPen::kSolid), SVBrush::Transparent());
}

// The graphics' scale, 1000 while the scope lasts and the graphics' own again afterwards.
class UnitScale {
public:
    explicit UnitScale(SVGraphics& graphics) : mGraphics(graphics), mScale(graphics.GetScale())
    {
        mGraphics.SetScale(1000);
    }
    ~UnitScale() { mGraphics.SetScale(mScale); }
    UnitScale(const UnitScale&) = delete;
    UnitScale& operator=(const UnitScale&) = delete;

    int Scale() const { return mScale; }
    double Factor() const { return mScale / 1000.0; }

private:
    SVGraphics& mGraphics;
    int mScale;
};

// Draws the header (or the footer) of the page in the rectangle, as DrawHeader describes.
void DrawBand(SVMultiPageText& text, SVGraphics& graphics, const SVGenericRect<int>& rect, int pageIndex, bool header)
{
    SVHeaderMgr& manager = text.GetHeaderMgr();
    const bool show = pageIndex != 0 || (header ? manager.GetHeaderFirstPage() : manager.GetFooterFirstPage());
    std::scoped_lock lock(text.GetMutex());
    const memory_ref doc = text.GetGalleyRef();
    const gal_locked<galley_rec> record(doc);
    if (!gal_is_port_set(doc))
        return;
    const bool visible = header ? manager.IsHeaderVisible() : manager.IsFooterVisible();
    if (!show || !visible || text.IsSpeedView() || !text.HasPage(pageIndex))
        return;
    // The copy is laid out in a page area of the rectangle's size at the origin, and drawing puts
    // that area's top left at the rectangle's. A copy whose page area started lower would have
    // the engine hand the space above its first line to its page-drawing procedure when it is
    // first drawn, which erases that space in the port it is drawn into.
    const SVGenericRect<int> area{0, 0, rect.width, rect.height};
    // Inside a print job the pages share one copy per band (see SVBandCopyScope).
    const std::shared_ptr<SVGalleyText> copy = manager.DrawingCopy(header, area);
    if (!copy || copy->GetTextSize() == 0)
        return;
    copy->SetScale(graphics.GetScale());
    copy->SetVisibleRect(kBandVisibleArea);
    manager.FillDrawingFields(header, *copy, [&text, pageIndex](int kind) {
        const std::unique_ptr<SVHeaderDisplayObject> field = text.CreateHeaderDisplay(kind);
        return field ? field->GetText(pageIndex) : std::string();
    });
    text.FillHeaderFooterFields(*copy, pageIndex);
    const std::unique_ptr<SVGalleyDrawScope> scope = SVGalleyDrawScope::Create(copy->GetGalleyRef());
    SVGalleyGraphics::DrawTextObject(graphics, *copy, rect);
}

} // namespace

void SVMultiPageText::Draw(SVGraphics& graphics)
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    const gal_locked<galley_rec> record(doc);
    if (!gal_is_port_set(doc) || IsPrintingPage() || IsOutputColorMode() || IsPrinting())
        return;
    const SVDrawPrepGuard guard(GetDrawPrepMgr(), true);
    const SVGenericRect<int> view = GetViewRect();
    if (view.width <= 0 || view.height <= 0)
        return;
    const SVGraphicsSwapper swapper(doc, graphics);
    // The platform's offscreen drawing receives the pass; without one the pass goes straight to
    // the graphics.
    std::optional<SVOffscreenGraphics> offscreen;
    if (SVOffscreenGraphicsFactory::GetInstance())
        offscreen.emplace(&graphics);
    SVGraphics* target = offscreen && offscreen->GetGraphics() ? offscreen->GetGraphics() : &graphics;
    if (IsPaginated())
        target->FillRect(view, GetBackgroundColor());
    SVGalleyText::Draw(*target);
}

bool SVMultiPageText::DrawPage(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& page, bool isLast)
{
    const bool paginated = IsPaginated();
    if (paginated && !IsPrintingPage()) {
        DrawPageOutline(graphics, pageIndex, page, isLast);
        FillMarginBands(graphics, page, SVGalleyText::GetBackgroundColor());
    }
    return paginated;
}

void SVMultiPageText::DrawPageOutline(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& page, bool isLast)
{
    const UnitScale unit(graphics);
    const double k = unit.Factor();
    const SVGenericRect<int> P = ScaleRect(page, k);
    const SVGenericRect<int> V = GetViewRect();
    const int gap = GetPageGap();
    const SVColor background = GetBackgroundColor();

    if (!IsPageView()) {
        // The gap below the page takes the page colour; normal view marks where the page ends.
        const int scaledGap = static_cast<int>(std::floor(k * gap + 0.5));
        graphics.FillRect({V.x, P.Bottom(), V.width, scaledGap}, background);
        if (!IsSpeedView())
            graphics.DrawLine({P.x, P.Bottom()}, {P.Right() - 1, P.Bottom()},
                              SVPen(0, 0, GetTextColor(), SVPen::kSolid));
        return;
    }

    // The saved state brings the antialiasing back as it was.
    graphics.SaveState();
    const SVScopeGuard restore([&graphics] { graphics.RestoreState(); });
    graphics.SetAntialias(false);

    SVColor band = GetPageBandColor(pageIndex);
    if (band == background)
        band = GetPageBandFallbackColor(pageIndex);
    const int g = static_cast<int>(k * gap);

    // The desk rectangle: the page and the gaps above and below it across the view, from the
    // view's top for the first page and to its bottom for the last.
    SVGenericRect<int> G{V.x, P.y - g + 1, V.width, P.height + 2 * g - 2};
    if (isLast)
        G.height = V.y + V.height - G.y;
    if (pageIndex == 0) {
        G.height += G.y - V.y;
        G.y = V.y;
    }
    // The zone around the page, within the view.
    const SVGenericRect<int> S = Grown(GalleyTextView::IntersectRects({P.x - 2 * g - 1, P.y, P.width + 4 * g, P.height}, V));
    const SVGenericRect<int> R = Grown(P);

    const SVColor desk = GetDeskColor();
    const SVColor border = GetPageBorderColor();
    FillRegion(graphics, Difference(G, S), desk);
    const SVRegion bandRegion = Difference(S, R);
    if (!IsOutputColorMode()) {
        FillRegion(graphics, bandRegion, band);
        FrameRect(graphics, R, border);
        if (band != desk)
            FrameRect(graphics, S, border);
    } else if (!HasRevisionPageColors()) {
        FillRegion(graphics, bandRegion, desk);
        FrameRect(graphics, R, desk);
    } else {
        FillRegion(graphics, bandRegion, band);
        FrameRect(graphics, R, border);
    }
}

void SVMultiPageText::FillMarginBands(SVGraphics& graphics, const SVGenericRect<int>& page, const SVColor& color)
{
    const UnitScale unit(graphics);
    const std::int64_t s = unit.Scale();
    const SVGenericRect<int> P = ScaleRect(page, unit.Factor());
    const auto top = static_cast<int>(std::floor(static_cast<double>(GetTopMarginExtent() * s) / 1000.0));
    graphics.FillRect({P.x, P.y - 1, P.width, top + 2}, color);
    const auto bottom = static_cast<int>(P.Bottom() - static_cast<double>(GetBottomMarginExtent() * s) / 1000.0);
    graphics.FillRect({P.x, bottom, P.width, P.Bottom() - bottom}, color);
}

void SVMultiPageText::DrawHeaderAndFooter(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& page)
{
    const auto [headerHeight, footerHeight] = GetHeaderFooterHeights();
    SVGenericRect<int> header = page;
    header.y = page.y + GetHeaderMargin();
    header.height = std::max(headerHeight, GetTopMarginExtent());
    SVGenericRect<int> footer = page;
    footer.y = page.y + page.height - footerHeight - GetFooterMargin();
    footer.height = std::max(footerHeight, GetBottomMarginExtent());
    const SVGenericRect<int> clip = graphics.GetClipBounds();
    if (header.Intersects(clip) && !IsSpeedView())
        DrawHeader(graphics, header, pageIndex);
    if (footer.Intersects(clip) && !IsSpeedView())
        DrawFooter(graphics, footer, pageIndex);
}

void SVMultiPageText::DrawHeader(SVGraphics& graphics, const SVGenericRect<int>& rect, int pageIndex)
{
    DrawBand(*this, graphics, rect, pageIndex, true);
}

void SVMultiPageText::DrawFooter(SVGraphics& graphics, const SVGenericRect<int>& rect, int pageIndex)
{
    DrawBand(*this, graphics, rect, pageIndex, false);
}

void SVMultiPageText::FillHeaderFooterFields(SVGalleyText& copy, int pageIndex)
{
    const SVNotificationScope notifications;
    const SVTextUpdateGuard update(&copy, 0);

    // The copy's colours for the page: this text's on screen; for output, the printed page's
    // colour when coloured text is printed, unless a dark theme prints without coloured revisions.
    SVColor background = GetBackgroundColor();
    if (IsOutputColorMode() || IsPrinting()) {
        const bool dark = IsDarkTheme();
        const SVPrintColorOptions options = SVPrintColorOptions::Current();
        if (!(dark && !options.revisions) && options.text)
            background = GetPrintPageColor(pageIndex);
    }
    copy.SetBackgroundColor(background);
    copy.SetTextColor(GetDrawingTextColor(*this));
}

std::unique_ptr<SVHeaderDisplayObject> SVMultiPageText::CreateHeaderDisplay(int kind) const
{
    return std::make_unique<SVHeaderDisplayObject>(kind, *this);
}
