#include "model/galleytext/pages/SVMultiPageHooks.h"

#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyTextHooks.h"

#include "core/text/regions/SVRegion.h"

#include <cstdint>

namespace {

// For a scope, the graphics without the engine's clip: a clip far wider than any view (the
// platform's own bounds of the pass still hold); their state restored at its end.
class PageDeskClipScope {
public:
    explicit PageDeskClipScope(SVGraphics& graphics) : mGraphics(graphics) {
        constexpr int kFar = 1 << 24;
        mGraphics.SaveState();
        mGraphics.SetClipRegion(SVRegion(SVGenericRect<int>(-kFar, -kFar, 2 * kFar, 2 * kFar)));
    }
    ~PageDeskClipScope() { mGraphics.RestoreState(); }
    PageDeskClipScope(const PageDeskClipScope&) = delete;
    PageDeskClipScope& operator=(const PageDeskClipScope&) = delete;

private:
    SVGraphics& mGraphics;
};

// The page's first rectangle moved by the page's origin: logical units of the port graphics,
// which carry the document's scale.
SVGenericRect<int> PageRect(const rectangle* rects, const co_ordinate* origin)
{
    rectangle moved{};
    const co_ordinate none{0, 0};
    gal_copy_scaled_rect(nullptr, &rects[0], &moved, origin ? origin : &none);
    return GalleyRectToRect(moved);
}

// The page number the engine hands over, taken as an unsigned 16-bit value.
int PageIndex(int64_t page)
{
    return static_cast<std::uint16_t>(page);
}

int SpaceBefore(SVGalleyText& text, int offset)
{
    auto* multiPage = dynamic_cast<SVMultiPageText*>(&text);
    return multiPage ? multiPage->GetExtraSpaceBefore(offset) + multiPage->GetDualDialogueSpaceBefore(offset) : 0;
}

} // namespace

namespace SVMultiPageHooks {

SVMultiPageText* GetHostText(const galley_rec* doc)
{
    return dynamic_cast<SVMultiPageText*>(SVGalleyWrapper::GetHostWrapper(doc));
}

void DrawPageDecorations(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
                         const co_ordinate* origin, int16_t drawMode, int64_t lastPage)
{
    if (SVMultiPageText* text = GetHostText(doc); text && rects && count > 0) {
        SVGalleyGraphics graphics(doc->own_ref);
        // The engine marks the last page it draws with -1 in the 16-bit flag.
        const bool isLast = static_cast<int16_t>(lastPage) == -1;
        // The desk and the margin bands lie around the page rectangles, to which the engine
        // clips paginated text: they are drawn without that clip.
        const PageDeskClipScope clip(graphics);
        if (text->DrawPage(graphics, PageIndex(page), PageRect(rects, origin), isLast))
            return;
    }
    SVGalleyTextHooks::DrawPageBackground(doc, rects, count, page, origin, drawMode, lastPage);
}

void DrawHeaderAndFooter(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
                         const co_ordinate* origin, int16_t drawMode, int64_t lastPage)
{
    SVMultiPageText* text = GetHostText(doc);
    if (!text || !rects || count <= 0) {
        gal_default_page_hook(doc, rects, count, page, origin, drawMode, lastPage);
        return;
    }
    SVGalleyGraphics graphics(doc->own_ref);
    // The header and footer bands lie in the page's insets, outside the engine's clip.
    const PageDeskClipScope clip(graphics);
    text->DrawHeaderAndFooter(graphics, PageIndex(page), PageRect(rects, origin));
}

void Progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total)
{
    gal_default_progress(doc, verb, done, total);
    if (done != total || verb != gal_progress_reading)
        return;
    if (SVGalleyText* text = SVGalleyTextHooks::GetHostText(doc))
        SVTextProcessor::GetRegistry().ProcessRange(text, {0, text->GetTextSize()});
}

void PageInsets(galley_rec* doc, int64_t page, rectangle* insets, int64_t flag)
{
    const SVMultiPageText* text = GetHostText(doc);
    if (!text || !insets) {
        gal_default_page_rect(doc, page, insets, flag);
        return;
    }
    // Every page has the same insets; left and right stay as they are.
    const auto [top, bottom] = text->GetMarginExtents();
    insets->top_left.v = top;
    insets->bot_right.v = bottom;
}

void DualDialogueLineAdjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
                              rectangle* lineRect, par_info* par)
{
    SVGalleyTextHooks::AdjustLine(doc, state, first, count, lineRect, par, SpaceBefore);
}

} // namespace SVMultiPageHooks

void InstallMultiPageHooks(memory_ref document)
{
    gal_hook_table hooks{};
    gal_get_hooks(document, &hooks);
    hooks.page_hook = SVMultiPageHooks::DrawPageDecorations;
    hooks.page_hook2 = SVMultiPageHooks::DrawHeaderAndFooter;
    hooks.progress = SVMultiPageHooks::Progress;
    hooks.page_rect = SVMultiPageHooks::PageInsets;
    gal_set_hooks(document, &hooks, true);
}
