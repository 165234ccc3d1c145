// Rectangle and value helpers of the engine's geometry.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Computes intersections, unions, containment and shifts of rectangles, and clamps or compares
// plain values. Rectangles are half open: a point on the top or left edge lies inside, one on the
// bottom or right edge does not. Intersection is therefore strict, and gal_rects_meet is the
// variant that also accepts touching left and right edges. Unions treat a rectangle of zero size
// as nothing yet, so a running union can start from a zeroed rectangle.
int64_t top(const rectangle& r) { return r.top_left.v; }
int64_t left(const rectangle& r) { return r.top_left.h; }
int64_t bottom(const rectangle& r) { return r.bot_right.v; }
int64_t right(const rectangle& r) { return r.bot_right.h; }

// Sharing an edge is not enough: columns 0..10 and 10..20 fail because 10 < 10 is false. A
// zero-height rectangle strictly inside another does pass.
bool overlap_strictly(const rectangle& a, const rectangle& b)
{
    return top(a) < bottom(b) && top(b) < bottom(a) && left(a) < right(b) && left(b) < right(a);
}

rectangle make_rect(int64_t t, int64_t l, int64_t b, int64_t r) { return rectangle{{t, l}, {b, r}}; }

rectangle bounding(const rectangle& a, const rectangle& b)
{
    return make_rect(std::min(top(a), top(b)), std::min(left(a), left(b)), std::max(bottom(a), bottom(b)),
        std::max(right(a), right(b)));
}

} // namespace

void gal_offset_rect(rectangle* rect, int64_t h, int64_t v)
{
    if (h) {
        rect->top_left.h += h;
        rect->bot_right.h += h;
    }
    if (v) {
        rect->top_left.v += v;
        rect->bot_right.v += v;
    }
}

// Each side moves, so a width of 10 inset by 2 becomes 6; negative amounts grow the rectangle.
void gal_inset_rect(rectangle* rect, int64_t h, int64_t v)
{
    if (h) {
        rect->top_left.h += h;
        rect->bot_right.h -= h;
    }
    if (v) {
        rect->top_left.v += v;
        rect->bot_right.v -= v;
    }
}

int64_t gal_sect_rect(const rectangle* a, const rectangle* b, rectangle* out)
{
    // A null rectangle sets no limit: the other one is the result and the answer is 1, even if
    // that one is empty. With both null, out stays untouched.
    if (!a || !b) {
        const rectangle* other = a ? a : b;
        if (out && other)
            *out = *other;
        return 1;
    }
    if (!overlap_strictly(*a, *b))
        return 0;
    if (out)
        *out = make_rect(std::max(top(*a), top(*b)), std::max(left(*a), left(*b)), std::min(bottom(*a), bottom(*b)),
            std::min(right(*a), right(*b)));
    return 1;
}

// Rows must overlap strictly, while columns may merely touch. A null argument is handled as in
// gal_sect_rect.
int64_t gal_rects_meet(const rectangle* a, const rectangle* b, rectangle* out)
{
    if (!a || !b)
        return gal_sect_rect(a, b, out);
    if (!(top(*a) < bottom(*b) && top(*b) < bottom(*a)))
        return 0;
    const bool strict = left(*a) < right(*b) && left(*b) < right(*a);
    if (!strict && right(*a) != left(*b) && right(*b) != left(*a))
        return 0;
    if (out) {
        int64_t l, r;
        if (strict) {
            l = std::max(left(*a), left(*b));
            r = std::min(right(*a), right(*b));
        } else {
            l = r = left(*a) == left(*b) ? left(*a) : right(*a);
        }
        *out = make_rect(std::max(top(*a), top(*b)), l, std::min(bottom(*a), bottom(*b)), r);
    }
    return 1;
}

// The two sides differ: a is dropped only when it has neither width nor height, b as soon as it
// lacks one of them. out may be a or b, since the result is complete before it is stored.
void gal_union_rect(const rectangle* a, const rectangle* b, rectangle* out)
{
    *out = gal_rect_is_point(a) ? *b : gal_rect_is_empty(b) ? *a : bounding(*a, *b);
}

// Here a zero-width or zero-height b still extends the result; only a zero-size one is skipped.
void gal_union_rect_points(const rectangle* a, const rectangle* b, rectangle* out)
{
    *out = gal_rect_is_point(a) ? *b : gal_rect_is_point(b) ? *a : bounding(*a, *b);
}

int64_t gal_point_in_rect(const co_ordinate* point, const rectangle* rect)
{
    return point->v >= top(*rect) && point->v < bottom(*rect) && point->h >= left(*rect) && point->h < right(*rect);
}

int64_t gal_point_in_rect_ex(const co_ordinate* point, const rectangle* rect, const co_ordinate* inset,
    const scale_record* scale)
{
    rectangle r = *rect;
    // Scaling comes first, so the inset is measured in scaled units.
    if (scale)
        gal_scale_rect(scale, nullptr, &r);
    if (inset)
        gal_inset_rect(&r, inset->h, inset->v);
    return gal_point_in_rect(point, &r);
}

int64_t gal_rect_is_empty(const rectangle* rect) { return top(*rect) == bottom(*rect) || left(*rect) == right(*rect); }

int64_t gal_rect_is_point(const rectangle* rect) { return top(*rect) == bottom(*rect) && left(*rect) == right(*rect); }

int64_t gal_rect_in_rect(const rectangle* outer, const rectangle* inner)
{
    return top(*inner) >= top(*outer) && left(*inner) >= left(*outer) && bottom(*inner) <= bottom(*outer) &&
           right(*inner) <= right(*outer);
}

void gal_order_pair(int64_t* first, int64_t* second)
{
    if (*second < *first)
        std::swap(*first, *second);
}

void gal_point_edge_distance(const co_ordinate* point, const rectangle* rect, co_ordinate* out)
{
    out->v = std::min(gal_abs(point->v - top(*rect)), gal_abs(point->v - bottom(*rect)));
    out->h = std::min(gal_abs(point->h - left(*rect)), gal_abs(point->h - right(*rect)));
}

void gal_line_bounds(const point_start* first, rectangle* out)
{
    *out = rectangle{};
    for (const point_start* segment = first;; ++segment) {
        gal_union_rect(out, &segment->bounds, out);
        // The flag marks the last segment, which is tested after its bounds are added, so the
        // array needs at least one segment.
        if (segment->flags & 0x8000)
            break;
    }
}

int64_t gal_abs(int64_t value) { return value < 0 ? -value : value; }

int16_t gal_pin_short(int64_t value)
{
    constexpr int64_t limit = 16380;
    return static_cast<int16_t>(value > limit ? limit : value < -limit ? -limit : value);
}

int64_t gal_equal_shorts(const void* a, const void* b, int64_t byte_length)
{
    // Halving and doubling drops an odd last byte: a length of 7 compares 6 bytes.
    return std::memcmp(a, b, static_cast<size_t>(byte_length / 2) * 2) == 0 ? 1 : 0;
}

int64_t gal_zero_shorts(const void* buffer, int64_t byte_length)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    for (int64_t i = 0; i < byte_length / 2 * 2; ++i)
        if (bytes[i])
            return 0;
    return 1;
}

int64_t gal_fix_offset(const galley_rec* doc, int64_t offset)
{
    // -1 stands for the offset of the first selection record, which is then clamped to the text
    // like any other; other negative offsets become 0.
    if (offset == -1) {
        const auto* first = static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false));
        offset = first->offset;
    }
    if (offset < 0)
        return 0;
    return offset > doc->text_size ? doc->text_size : offset;
}
