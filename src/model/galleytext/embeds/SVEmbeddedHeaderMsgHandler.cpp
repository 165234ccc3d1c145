/*
 * Serves the header fields for the embed callback without keeping state between calls. Drawing and
 * measuring decode the record into a temporary SVEmbeddedHeaderObject each time. A press looks up
 * where the field sits in the text and selects it whole.
 */
#include "model/galleytext/embeds/SVEmbeddedHeaderMsgHandler.h"

#include "core/graphics/SVGraphics.h"
#include "core/strings/SVMeasurement.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>

namespace {

// The room a field keeps beside its label.
constexpr double kFieldMarginInches = 0.125;

// The text offset of the clicked object. The click's first point carries the start of its line
// segment, which is the object's start only when the object begins the segment; the object is
// found instead among those near the click by the id of the format that holds it.
int ObjectStart(SVGalleyText& text, const gal_embed_rec* record, const gal_embed_click& click)
{
    // Read without a test: HandleMouseEvent has already turned away a click without a first point.
    const int64_t fallback = click.first_point->segment_start;
    if (!record || !record->current_format || !click.current_point)
        return GalleyTextView::ClampToInt(fallback);
    const int64_t size = text.GetTextSize();
    const int64_t at = click.current_point->offset;
    // Two characters either side are enough to meet a two-character object, clamped to the text: a
    // click at offset 1 in a text of 50 searches 0 to 3.
    const gal_select_pair near{std::clamp<int64_t>(at - 2, 0, size), std::clamp<int64_t>(at + 2, 0, size)};
    const memory_ref doc = text.GetGalleyRef();
    const int64_t count = gal_count_embeds(doc, &near);
    // The engine numbers embedded objects from 1, so the loop includes the count itself.
    for (int64_t n = 1; n <= count; ++n) {
        int64_t start = 0;
        style_info format{};
        // Neighbouring fields can both fall in the window; the id tells them apart.
        if (gal_get_embed_ref(doc, &near, n, &start, &format) && format.embed_id == record->current_format->embed_id)
            return GalleyTextView::ClampToInt(start);
    }
    return GalleyTextView::ClampToInt(fallback);
}

} // namespace

SVEmbeddedHeaderMsgHandler::~SVEmbeddedHeaderMsgHandler() = default;

bool SVEmbeddedHeaderMsgHandler::Accepts(int kind) const
{
    return kind == kEmbeddedHeaderField;
}

void SVEmbeddedHeaderMsgHandler::Draw(int, const int&, SVGalleyText&, gal_embed_rec* record, SVGraphics& graphics,
                                      const SVGenericRect<int>& rect, const draw_points&)
{
    if (!record)
        return;
    SVEmbeddedHeaderObject(record).Draw(graphics, rect);
}

bool SVEmbeddedHeaderMsgHandler::HandleMouseEvent(int, SVGalleyText& text, gal_embed_rec* record,
                                                  const gal_embed_click& click, short verb)
{
    // Releases and held presses are not claimed, so the selection is set only by the press itself.
    if (verb != gal_embed_mouse_down && verb != gal_embed_double_click)
        return false;
    if (!click.first_point)
        return false;
    const int start = ObjectStart(text, record, click);
    text.SetSelection(SVRangeSpec(start, start + 2), true);
    return true;
}

SVGenericDimension<int> SVEmbeddedHeaderMsgHandler::GetSize(int, SVGalleyText& text, gal_embed_rec* record, int)
{
    if (!record)
        return {0, 0};
    SVGraphics graphics = text.GetGraphics();
    const SVGenericDimension<int> field = SVEmbeddedHeaderObject(record).GetSize(&graphics);
    // The margin of 0.125 inch is 9 points, so a label 40 wide makes a field 49 wide. The height
    // is the record's own, so measuring changes only the width.
    return {field.width + SVMeasurement::GetRoundedPoints(kFieldMarginInches), GalleyTextView::ClampToInt(record->height)};
}

int SVEmbeddedHeaderMsgHandler::GetDescent(SVGalleyText&, gal_embed_rec* record, int)
{
    // Answering with the record's own descent means that the value written back after measuring is
    // the one already there.
    return record ? GalleyTextView::ClampToInt(record->descent) : 0;
}

void SVEmbeddedHeaderMsgHandler::WillDispose(int, SVGalleyText&, gal_embed_rec* record)
{
    FreeEmbeddedData(record);
}
