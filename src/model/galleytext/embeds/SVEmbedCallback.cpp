/*
 * Routes the engine's verbs for embedded objects to the handler of the hosting text. The callback
 * checks the block type, host, handler and kind in turn, and falls back to the engine's default
 * when one of them does not fit. Copying is dealt with on its own; the other verbs go through
 * ServeVerb. Drawing hands the handler an unscaled rectangle, while measuring writes the handler's
 * answers back into the record.
 */
#include "model/galleytext/embeds/SVEmbedCallback.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsImp.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"
#include "model/galleytext/graphics/SVGalleyFactory.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace {

// The kind whose drawing rectangle starts at the font's ascent above the baseline.
constexpr int kFontAlignedKind = 8;

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    // Integer division cuts toward zero, so a negative value with a remainder needs one less: -7 /
    // 2 gives -3 here and -4 after the correction.
    int64_t quotient = value / divisor;
    if ((value % divisor) != 0 && value < 0)
        --quotient;
    return quotient;
}

// value / divisor rounded to the nearest integer, halves upward.
int64_t RoundDiv(int64_t value, int64_t divisor)
{
    // Adds half a divisor and floors, doubled to stay in integers: 5 / 2 becomes 12 / 4 = 3, and
    // -5 / 2 becomes -8 / 4 = -2. Halves thus move the same way on both sides of zero.
    return FloorDiv(2 * value + divisor, 2 * divisor);
}

// The kind of the object the record holds; none when its data cannot be decoded (such an object
// is left to the default callback rather than failing inside the engine).
std::optional<int> KindOf(gal_embed_rec* record)
{
    try {
        const SVEmbeddedRef ref(record);
        return ref.GetKind();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int64_t DrawObject(SVEmbeddedRefMsgHandler& handler, int kind, SVGalleyText& text, galley_rec* doc,
                   gal_embed_rec* record, int64_t param1, int64_t param2)
{
    // What the two parameters point to depends on the verb; these casts hold for the draw verb
    // only.
    const auto* place = reinterpret_cast<const gal_embed_draw*>(param1);
    const auto* points = reinterpret_cast<const draw_points*>(param2);
    if (!place || !points || !gal_is_port_set(doc->own_ref))
        return 0;
    // The factory may be null, in which case nothing is drawn and the answer is 0.
    const auto& factory = SVGalleyFactory::GetInstance();
    std::unique_ptr<SVGraphicsImp> imp = factory ? factory->CreateGraphicsImp(doc->own_ref) : nullptr;
    if (!imp)
        return 0;
    SVGraphics graphics(std::shared_ptr<SVGraphicsImp>(std::move(imp)));
    const int offset = GalleyTextView::ClampToInt(points->offset);
    SVGenericRect<int> rect = GalleyRectToRect(place->rect);
    if (kind == kFontAlignedKind) {
        // The object takes two characters of the text, and their font decides the ascent.
        const SVFontSpec font = text.GetFontSpec(SVRangeSpec(offset, offset + 2));
        // The bottom edge stays while the top moves: with the baseline at 100, an ascent of 12 and
        // the bottom at 104, y becomes 88 and the height 16. This comes before EmbedDrawingRect
        // because the baseline and the rectangle are both still in engine coordinates.
        const int bottom = rect.y + rect.height;
        rect.y = GalleyTextView::ClampToInt(points->start.v) - graphics.GetFontMetrics(font).GetAscent();
        rect.height = bottom - rect.y;
    }
    rect = EmbedDrawingRect(rect, graphics.GetScale());
    handler.Draw(kind, offset, text, record, graphics, rect, *points);
    return 1;
}

int64_t MeasureObject(SVEmbeddedRefMsgHandler& handler, int kind, SVGalleyText& text, galley_rec* doc,
                      gal_embed_rec* record, int64_t verb, int64_t param1)
{
    if (!gal_is_port_set(doc->own_ref))
        return 0;
    int value = 0;
    // Only the measure verb passes a gal_embed_measure; for an inserted object param1 is not read
    // and the value stays 0.
    if (verb == gal_embed_measure_verb && param1)
        value = GalleyTextView::ClampToInt(reinterpret_cast<const gal_embed_measure*>(param1)->length);
    // Both answers are fetched before the record is written, so a handler that throws leaves these
    // assignments undone and the default callback finds the old sizes.
    const SVGenericDimension<int> size = handler.GetSize(kind, text, record, value);
    const int descent = handler.GetDescent(text, record, value);
    record->width = size.width;
    record->height = size.height;
    record->descent = descent;
    return 1;
}

int64_t EmbedIdOf(const gal_embed_rec* record)
{
    // Zero also means "not claimed" to ServeVerb's caller, so a click claimed on a record without
    // a current format counts as unclaimed.
    return record->current_format ? record->current_format->embed_id : 0;
}

// The handler's answer to the verb for an object of its kind.
int64_t ServeVerb(SVEmbeddedRefMsgHandler& handler, int kind, SVGalleyText& text, galley_rec* doc,
                  gal_embed_rec* record, int64_t verb, int64_t param1, int64_t param2)
{
    switch (verb) {
    case gal_embed_draw_verb:
        return DrawObject(handler, kind, text, doc, record, param1, param2);
    // A newly inserted object is measured at once, in the same way as on a measure request.
    case gal_embed_measure_verb:
    case gal_embed_inserted:
        return MeasureObject(handler, kind, text, doc, record, verb, param1);
    case gal_embed_mouse_down:
    case gal_embed_mouse_still:
    case gal_embed_double_click: {
        const auto* click = reinterpret_cast<const gal_embed_click*>(param1);
        if (!click)
            return 0;
        const bool claimed = handler.HandleMouseEvent(kind, text, record, *click, static_cast<short>(verb));
        return claimed ? EmbedIdOf(record) : 0;
    }
    // The release is passed on, but the handler's answer is dropped: a release does not claim
    // anything.
    case gal_embed_mouse_up:
        if (const auto* click = reinterpret_cast<const gal_embed_click*>(param1))
            handler.HandleMouseEvent(kind, text, record, *click, static_cast<short>(verb));
        return 0;
    // Once WillDispose returns, the default callback is not called, so freeing the record's data
    // is up to the handler.
    case gal_embed_dispose_data:
        handler.WillDispose(kind, text, record);
        return 0;
    // Other verbs for an accepted object are answered with 0 and do not reach the default
    // callback.
    default:
        return 0;
    }
}

} // namespace

SVGenericRect<int> EmbedDrawingRect(const SVGenericRect<int>& engineRect, int scale)
{
    const int64_t s = scale > 0 ? scale : 1000;
    // Widened before multiplying, since a coordinate above about 2.1 million times 1000 would
    // overflow an int.
    int64_t x = int64_t(engineRect.x) * 1000;
    int64_t y = int64_t(engineRect.y) * 1000;
    int64_t w = int64_t(engineRect.width) * 1000;
    int64_t h = int64_t(engineRect.height) * 1000;
    // A negative width means x is the right edge: x 10 with width -4 becomes x 6 with width 4.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // Edges are rounded rather than sizes, so rectangles that share an edge still share it
    // afterwards. At scale 2000, x 101 and width 50 give edges 50.5 and 75.5, rounded to 51 and
    // 76, hence a width of 25.
    const int64_t left = RoundDiv(x, s);
    const int64_t right = RoundDiv(x + w, s);
    const int64_t top = RoundDiv(y, s);
    const int64_t bottom = RoundDiv(y + h, s);
    return {GalleyTextView::ClampToInt(std::min(left, right)), GalleyTextView::ClampToInt(std::min(top, bottom)),
            GalleyTextView::ClampToInt(right > left ? right - left : left - right),
            GalleyTextView::ClampToInt(bottom > top ? bottom - top : top - bottom)};
}

int64_t SVEmbedCallback(galley_rec* doc, gal_embed_rec* record, int64_t type, int64_t verb, int64_t styleRefcon,
                        int64_t param1, int64_t param2)
{
    const auto byDefault = [&] {
        return gal_default_embed_callback(doc, record, type, verb, styleRefcon, param1, param2);
    };
    if (!doc || !record || type != gal_embed_data_block)
        return byDefault();
    // The cast gives null when the host is not a text object; the handler is then null too and one
    // test covers both.
    auto* text = dynamic_cast<SVGalleyText*>(SVGalleyWrapper::GetHostWrapper(doc));
    SVEmbeddedRefMsgHandler* handler = text ? text->GetEmbeddedMsgHandler() : nullptr;
    if (!handler)
        return byDefault();
    const std::optional<int> kind = KindOf(record);
    if (!kind || !handler->Accepts(*kind))
        return byDefault();
    // The handler decodes the whole object, which a damaged file may cut ("Corrupted file"):
    // nothing is thrown through the engine, and the object is left to the default callback (a
    // copy is made before the handler hears of it).
    if (verb == gal_embed_copy_data) {
        gal_default_embed_callback(doc, record, gal_embed_data_block, gal_embed_copy_data, styleRefcon, param1,
                                   param2);
        // A failure here is swallowed and the default is not called again, as the copy has already
        // been made above.
        try {
            handler->DidDuplicate(*kind, *text, record);
        } catch (const std::exception&) {
        }
        return 0;
    }
    try {
        return ServeVerb(*handler, *kind, *text, doc, record, verb, param1, param2);
    } catch (const std::exception&) {
        return byDefault();
    }
}
