// Conversions between the engine's colours and rectangles and those of the drawing context.

#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <cmath>

namespace {

// The largest 16-bit channel value, which corresponds to 1.0 in the context's colours.
constexpr double full = 65535.0;

} // namespace

void gal_make_cgcolor(const color_value* color, gal_rgba* out)
{
    *out = gal_rgba{color->red / full, color->green / full, color->blue / full, 1.0};
}

void gal_make_inverse_cgcolor(const color_value* color, gal_rgba* out)
{
    *out = gal_rgba{1.0 - color->red / full, 1.0 - color->green / full, 1.0 - color->blue / full, 1.0};
}

// Picks white or black to stand out against the colour, using the usual luma weights for red,
// green and blue. Pure green has 0.587, just under the limit, and gets white; yellow has 0.886 and
// gets black.
void gal_make_contrast_cgcolor(const color_value* color, gal_rgba* out)
{
    const double luminance = 0.299 * (color->red / full) + 0.587 * (color->green / full) + 0.114 * (color->blue / full);
    const double channel = luminance < 0.6 ? 1.0 : 0.0;
    *out = gal_rgba{channel, channel, channel, 1.0};
}

void gal_cgcolor_to_color_value(const gal_rgba* color, color_value* out)
{
    // Channels outside 0..1 are pinned so that the 16-bit value cannot wrap.
    auto channel = [](double value) {
        // The cast truncates, so 0.5 becomes 32767. A NaN becomes 0, because fmax returns its
        // other argument.
        return static_cast<uint16_t>(std::fmin(std::fmax(value, 0.0), 1.0) * full);
    };
    *out = color_value{channel(color->red), channel(color->green), channel(color->blue), 0};
}

// The offset moves the rectangle but does not change its size; h becomes x and v becomes y.
void gal_rect_to_cgrect(const rectangle* rect, const co_ordinate* offset, gal_rect* out)
{
    const double dx = offset ? double(offset->h) : 0.0;
    const double dy = offset ? double(offset->v) : 0.0;
    *out = gal_rect{double(rect->top_left.h) + dx, double(rect->top_left.v) + dy,
        double(rect->bot_right.h - rect->top_left.h), double(rect->bot_right.v - rect->top_left.v)};
}

void gal_cgrect_to_rect(const gal_rect* rect, rectangle* out)
{
    // A co_ordinate takes v before h, hence y first.
    out->top_left = co_ordinate{std::lround(rect->y), std::lround(rect->x)};
    // The far edges are rounded, not the size, so rectangles that touch still touch afterwards.
    // With x 0.4 and width 1.2 the edges become 0 and 2, although the width alone would round to
    // 1.
    out->bot_right = co_ordinate{std::lround(rect->y + rect->height), std::lround(rect->x + rect->width)};
}
