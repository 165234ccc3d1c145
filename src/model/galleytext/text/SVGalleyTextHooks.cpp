/*
 * Connects a document's engine callbacks to the text object that hosts it. Install puts the
 * procedures into the document's hook table, and each procedure looks its text object up again
 * through GetHostText on each call. Line measuring, mark drawing and text shifts keep the engine's
 * default work and add to it, while the page background replaces that work for a hosted document.
 * The text shift tells the text object first and runs the engine's default last.
 */
#include "model/galleytext/text/SVGalleyTextHooks.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVPen.h"
#include "core/text/regions/SVRegion.h"
#include "galley/fonts/gal_run_drawing.h"
#include "galley/glue/gal_context.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"

#include <algorithm>

namespace {

// Document leading values and what each adds to a line.
int LeadingAdjustment(int leading)
{
    // -1 is a real setting here, not a marker for "unset"; 1 and any unknown value fall through to
    // no adjustment.
    switch (leading) {
    case 2: // loose
        return 1;
    case 0: // tight
        return -1;
    case -1: // very tight
        return -2;
    default: // normal
        return 0;
    }
}

// A colour the engine can take: no reserved value.
bool IsPlainColor(const SVColor& color)
{
    return color.IsValid() && color != SVColor::NoColor();
}

// Puts the globals' mark colour back when the marks are drawn, also when drawing throws.
class MarkColorScope {
public:
    // The old colour is read in the initialiser list, before the body overwrites it.
    MarkColorScope(engine_globals* globals, const color_value& color) : mGlobals(globals), mKept(globals->mark_color)
    {
        mGlobals->mark_color = color;
    }
    ~MarkColorScope() { mGlobals->mark_color = mKept; }
    // A copy would restore the colour a second time, possibly over one that was set in between.
    MarkColorScope(const MarkColorScope&) = delete;
    MarkColorScope& operator=(const MarkColorScope&) = delete;

private:
    engine_globals* mGlobals;
    color_value mKept;
};

// The rectangles of an engine shape as one region.
SVRegion ShapeRegion(memory_ref shape)
{
    SVRegion region;
    // A null shape counts as zero rectangles and gives an empty region. The rectangles are records
    // 1 to count, so record 0 is not read as one.
    const int64_t count = shape ? gal_shape_rect_count(shape) : 0;
    for (int64_t i = 1; i <= count; ++i) {
        const auto* rect = static_cast<const rectangle*>(gal_get_memory_record(shape, i, false));
        const SVGenericRect<int> converted = GalleyRectToRect(*rect);
        // Rectangles without area are dropped, so a count of 0 tells DrawPageBackground that
        // nothing is left to paint.
        if (converted.width > 0 && converted.height > 0)
            region.AddRect(converted);
    }
    return region;
}

} // namespace

namespace SVGalleyTextHooks {

SVGalleyText* GetHostText(const galley_rec* doc)
{
    SVGalleyWrapper* host = SVGalleyWrapper::GetHostWrapper(doc);
    return host ? host->AsGalleyText() : nullptr;
}

void AdjustLine(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count, rectangle* lineRect,
                par_info* par, SpaceBeforeProc spaceBefore)
{
    // Runs before any check, so a document without a text object is still measured; what follows
    // only adds to the bounds it leaves.
    gal_line_adjuster(doc, state, first, count, lineRect, par);
    SVGalleyText* text = GetHostText(doc);
    if (!text || !first || count <= 0 || !lineRect)
        return;
    // Only a negative paragraph leading counts here. With par_leading -3, a tight document (-1)
    // and no space procedure, extra is -4 and a bottom of 20 becomes 16.
    int64_t extra = par && par->par_leading < 0 ? par->par_leading : 0;
    if (spaceBefore && state && state->block && text->GetGalleyRef() == doc->own_ref) {
        const int64_t begin = state->block->begin;
        for (int64_t i = 0; i < count; ++i)
            extra += spaceBefore(*text, static_cast<int>(begin + first[i].offset));
    }
    extra += LeadingAdjustment(text->GetDocumentLeading());
    if (extra == 0)
        return;
    // Every segment gets the line's whole total, not its own share, so that the segment bottoms
    // move together with the line's bottom. The tops stay where they are.
    for (int64_t i = 0; i < count; ++i)
        first[i].bounds.bot_right.v += extra;
    lineRect->bot_right.v += extra;
}

void LineAdjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count, rectangle* lineRect,
                  par_info* par)
{
    AdjustLine(doc, state, first, count, lineRect, par, nullptr);
}

void DrawMarks(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
               draw_points* points, const float* positions)
{
    const SVGalleyText* owner = GetHostText(doc);
    const SVColor invisibles = owner ? owner->GetInvisiblesColor() : SVColor();
    // Without a usable colour the engine draws with the mark colour its globals already hold.
    if (!owner || !IsPlainColor(invisibles)) {
        gal_draw_marks_proc(doc, walk, text, start, length, points, positions);
        return;
    }
    const color_value color = ColorToGalleyColor(invisibles);
    // Must stay alive until the draw call at the end of the function, which runs while the globals
    // hold the new colour.
    const MarkColorScope scope(doc->globals, color);
    if (gal_context* context = gal_current_context(doc)) {
        gal_rgba fill;
        gal_make_cgcolor(&color, &fill);
        context->set_fill_color(fill);
    }
    gal_draw_marks_proc(doc, walk, text, start, length, points, positions);
}

void DrawPageBackground(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
                        const co_ordinate* origin, int16_t drawMode, int64_t lastPage)
{
    if (!GetHostText(doc)) {
        gal_default_page_hook(doc, rects, count, page, origin, drawMode, lastPage);
        return;
    }
    // A page being printed gets no background at all, not even the engine's default one.
    if (doc->attributes & gal_attr_printing)
        return;
    // Starts from the whole visible area and takes the page out of it. Without page rectangles
    // nothing is taken out and the whole area is painted.
    SVRegion region = ShapeRegion(doc->visible_area);
    if (rects && count > 0) {
        // The page is the box around all the rectangles, so gaps between them count as page:
        // columns at 0 to 100 and 120 to 200 give 0 to 200, and the strip between them is not
        // painted.
        rectangle bounds = rects[0];
        for (int64_t i = 1; i < count; ++i) {
            bounds.top_left.v = std::min(bounds.top_left.v, rects[i].top_left.v);
            bounds.top_left.h = std::min(bounds.top_left.h, rects[i].top_left.h);
            bounds.bot_right.v = std::max(bounds.bot_right.v, rects[i].bot_right.v);
            bounds.bot_right.h = std::max(bounds.bot_right.h, rects[i].bot_right.h);
        }
        // Where the engine draws the page: moved by the page's origin, then scaled.
        const co_ordinate none{0, 0};
        rectangle shown{};
        gal_copy_scaled_rect(&doc->scale, &bounds, &shown, origin ? origin : &none);
        rectangle visible{};
        gal_shape_bounds(doc->visible_area, &visible);
        const SVGenericRect<int> cut = GalleyTextView::IntersectRects(GalleyRectToRect(shown), GalleyRectToRect(visible));
        if (cut.width > 0 && cut.height > 0)
            region.SubtractRect(cut);
    }
    // The page covers everything visible, so no graphics object is set up.
    if (region.GetRectCount() == 0)
        return;
    const SVColor background = GalleyColorToColor(doc->bk_color);
    SVGalleyGraphics graphics(doc->own_ref);
    graphics.SetScale(1000);
    // Rectangle by rectangle: a pen of width 0 frames no rectangle, where a region's outline
    // would be stroked one pixel wide on some platforms and reach into the page.
    const SVPen pen(0, 0, background, SVPen::kSolid);
    const SVBrush brush(background, 0);
    for (int i = 0; i < region.GetRectCount(); ++i)
        graphics.DrawRect(region.GetRectAt(i), pen, brush);
}

void TextShifted(galley_rec* doc, int64_t offset, int64_t amount, int64_t extra)
{
    // The offsets are narrowed to int for the text object, while the engine's default gets the
    // full values and runs with or without a text object.
    if (SVGalleyText* text = GetHostText(doc)) {
        text->OffsetsShifted(static_cast<int>(offset), static_cast<int>(amount), static_cast<int>(extra));
        text->ShiftProcessorRanges(static_cast<int>(offset), static_cast<int>(amount));
    }
    gal_default_text_shift(doc, offset, amount, extra);
}

int64_t InsertText(galley_rec* doc, const char16_t* chars, int64_t length, int64_t, int64_t, int16_t, int16_t,
                   int64_t writer)
{
    SVGalleyText* text = GetHostText(doc);
    if (!text || !chars || length <= 0)
        return 1;
    return text->TrackTypedKey(chars[0], static_cast<short>(writer));
}

void Scrolled(galley_rec* doc, memory_ref, const co_ordinate*, int64_t)
{
    if (SVGalleyText* text = GetHostText(doc))
        text->WillScroll();
}

void Install(memory_ref doc)
{
    gal_hook_table hooks{};
    // The whole table is read first because the whole table is written back: slots that are not
    // taken must return unchanged.
    gal_get_hooks(doc, &hooks);
    const gal_hook_table& defaults = gal_get_globals(doc)->default_hooks;
    bool changed = false;
    // A slot that holds a procedure other than the engine's is left alone: a text set up over
    // another text's document must not take that text's own procedures away.
    const auto take = [&changed](auto& slot, auto engineDefault, auto procedure) {
        // An empty slot counts as free. The second test makes a repeated Install harmless: the
        // slots already hold these procedures, changed stays false and the table is not written
        // again.
        if ((!slot || slot == engineDefault) && slot != procedure) {
            slot = procedure;
            changed = true;
        }
    };
    take(hooks.adjust_line, defaults.adjust_line, &LineAdjuster);
    take(hooks.draw_marks, defaults.draw_marks, &DrawMarks);
    take(hooks.page_hook, defaults.page_hook, &DrawPageBackground);
    take(hooks.text_shift, defaults.text_shift, &TextShifted);
    take(hooks.scroll_draw, defaults.scroll_draw, &Scrolled);
    take(hooks.insert_text, defaults.insert_text, &InsertText);
    if (changed)
        gal_set_hooks(doc, &hooks, true);
}

} // namespace SVGalleyTextHooks
