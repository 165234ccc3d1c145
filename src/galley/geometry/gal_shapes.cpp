// Shapes: lists of rectangles in a memory_ref whose record 0 is their bounds.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using rect_list = std::vector<rectangle>;

// Keeps areas as rectangle lists and combines them: adding, intersecting, subtracting, moving,
// scaling and hit testing. Most operations copy records 1 onward into a vector with read_rects,
// work on that copy, and store it through write_rects, which resizes the memory and recomputes the
// bounds in record 0. Merging is greedy: merge_rect joins a rectangle to the first fitting
// partner, and compact repeats this until no pair fits, then sorts by top. Code that edits records
// in place must keep record 0 in step itself. Record pointers are fetched after a resize, not
// carried across it.
int64_t shape_top(const rectangle& r) { return r.top_left.v; }
int64_t shape_left(const rectangle& r) { return r.top_left.h; }
int64_t shape_bottom(const rectangle& r) { return r.bot_right.v; }
int64_t shape_right(const rectangle& r) { return r.bot_right.h; }
int64_t width(const rectangle& r) { return shape_right(r) - shape_left(r); }

rectangle shape_rect(int64_t t, int64_t l, int64_t b, int64_t r) { return rectangle{{t, l}, {b, r}}; }

// The records lie one after another, so callers index from this pointer to reach the rectangles
// behind the bounds.
rectangle* shape_records(memory_ref shape) { return static_cast<rectangle*>(gal_get_memory_record(shape, 0, false)); }

// The rectangles 1..n of a shape.
rect_list read_rects(memory_ref shape)
{
    const int64_t count = gal_get_memory_size(shape);
    // A shape needs its bounds and at least one rectangle; anything shorter reads as an empty
    // list.
    if (count < 2)
        return {};
    const rectangle* records = shape_records(shape);
    return rect_list(records + 1, records + count);
}

rectangle bounds_of(const rect_list& rects)
{
    // The zeroed start has no size, so the first union simply takes over the first rectangle
    // instead of stretching the bounds to the origin. An empty list gives a zero rectangle.
    rectangle bounds{};
    for (const rectangle& r : rects)
        gal_union_rect(&bounds, &r, &bounds);
    return bounds;
}

// Replaces the shape's rectangles; no rectangle at all gives the empty shape.
void write_rects(memory_ref shape, const rect_list& rects)
{
    if (rects.empty()) {
        gal_set_shape(shape, nullptr);
        return;
    }
    // One record more than there are rectangles, for the bounds.
    gal_set_memory_size(shape, int64_t(rects.size()) + 1);
    rectangle* records = shape_records(shape);
    records[0] = bounds_of(rects);
    std::copy(rects.begin(), rects.end(), records + 1);
}

bool overlap(const rectangle& a, const rectangle& b) { return gal_sect_rect(&a, &b, nullptr) != 0; }

// Whether `partner` can take `r` in: it contains it, or the two share a full edge.
bool takes_in(const rectangle& partner, const rectangle& r)
{
    if (gal_rect_in_rect(&partner, &r))
        return true;
    // With equal left and right edges, a common or adjoining horizontal edge makes the union cover
    // exactly the two areas: rows 0..5 and 5..9 become 0..9. Rows 0..10 and 5..15 overlap but
    // share no edge, so they are refused.
    if (shape_left(partner) == shape_left(r) && shape_right(partner) == shape_right(r) &&
        (shape_top(r) == shape_bottom(partner) || shape_top(r) == shape_top(partner) || shape_bottom(r) == shape_bottom(partner) ||
            shape_bottom(r) == shape_top(partner)))
        return true;
    // The same test turned sideways, for rectangles with equal top and bottom.
    return shape_top(partner) == shape_top(r) && shape_bottom(partner) == shape_bottom(r) &&
           (shape_left(r) == shape_right(partner) || shape_left(r) == shape_left(partner) || shape_right(r) == shape_right(partner) ||
               shape_right(r) == shape_left(partner));
}

// Merges a rectangle into a list: an empty first rectangle is replaced by it (a union with a
// zero-width rectangle would cover area of neither), else the first partner takes it in, else it
// is appended.
void merge_rect(rect_list& rects, const rectangle& r)
{
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i == 0 && gal_rect_is_empty(&rects[0])) {
            rects[0] = r;
            return;
        }
        // Only the first partner is used. The grown rectangle may now fit another one in the list,
        // which is left for compact to find.
        if (takes_in(rects[i], r)) {
            gal_union_rect(&rects[i], &r, &rects[i]);
            return;
        }
    }
    rects.push_back(r);
}

// Folds rectangles from the end of the list into partners anywhere else in it. Each merge removes
// one entry, so the loop ends.
void compact(rect_list& rects)
{
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t x = rects.size(); x-- > 0 && !merged;) {
            for (size_t p = 0; p < rects.size(); ++p) {
                if (p == x)
                    continue;
                if (p == 0 && gal_rect_is_empty(&rects[0])) {
                    rects[0] = rects[x];
                } else if (takes_in(rects[p], rects[x])) {
                    gal_union_rect(&rects[p], &rects[x], &rects[p]);
                } else {
                    continue;
                }
                // The erase shifts the indices and the grown partner may fit others, so the scan
                // starts over from the end.
                rects.erase(rects.begin() + x);
                merged = true;
                break;
            }
        }
    }
    // The sort is stable: rectangles with equal tops keep their order, which gal_equal_shape and
    // gal_shape_kind depend on.
    std::stable_sort(rects.begin(), rects.end(), [](const rectangle& a, const rectangle& b) { return shape_top(a) < shape_top(b); });
}

// The pieces of `r` outside `cutter`.
rect_list outside_pieces(const rectangle& r, const rectangle& cutter)
{
    // Four is the most a cut can leave: one strip above, below, left and right.
    rectangle pieces[4];
    const int64_t n = gal_rect_outside_pieces(&r, &cutter, pieces, 0);
    return rect_list(pieces, pieces + n);
}

} // namespace

// Starts with two records, the bounds and one rectangle, which are the same when rect is given.
// The caller ends the shape's life with gal_dispose_shape.
memory_ref gal_rect_to_shape(memory_manager* manager, const rectangle* rect)
{
    memory_ref shape = gal_alloc_memory(manager, gal_shape_record_size, 2, 8, true);
    if (rect) {
        rectangle* records = shape_records(shape);
        records[0] = *rect;
        records[1] = *rect;
    }
    return shape;
}

// Null gives the empty shape, stored as a zero bounds record and one zero rectangle rather than as
// no records.
void gal_set_shape(memory_ref shape, const rectangle* rect)
{
    gal_set_memory_size(shape, 2);
    rectangle* records = shape_records(shape);
    records[0] = rect ? *rect : rectangle{};
    records[1] = records[0];
}

void gal_dispose_shape(memory_ref shape) { gal_dispose_memory(shape); }

int64_t gal_empty_shape(memory_ref shape)
{
    // The size is tested first, so that no record is read from a shape too short to have a
    // rectangle. After that the bounds alone decide.
    return gal_get_memory_size(shape) < 2 || gal_rect_is_empty(shape_records(shape));
}

// Compares the records, not the area: the same area split differently, or listed in another order,
// is unequal.
int64_t gal_equal_shape(memory_ref a, memory_ref b)
{
    const int64_t count = gal_get_memory_size(a);
    if (count != gal_get_memory_size(b))
        return 0;
    return gal_equal_shorts(shape_records(a), shape_records(b), count * gal_shape_record_size);
}

void gal_shape_bounds(memory_ref shape, rectangle* out) { *out = shape_records(shape)[0]; }

// Counts everything behind the bounds, so the empty shape made by gal_set_shape counts 1.
int64_t gal_shape_rect_count(memory_ref shape) { return gal_get_memory_size(shape) - 1; }

// Needed after rectangles were changed in place, as in gal_scale_shape.
void gal_rebuild_shape_bounds(memory_ref shape)
{
    if (gal_get_memory_size(shape) < 2) {
        gal_set_shape(shape, nullptr);
        return;
    }
    shape_records(shape)[0] = bounds_of(read_rects(shape));
}

// May leave rectangles that overlap one another; gal_add_rect_disjoint is the variant that
// prevents this.
void gal_add_rect_to_shape(memory_ref shape, const rectangle* rect)
{
    // The zero rectangle of an empty shape must not stay in the list, so the new one replaces the
    // whole content.
    if (gal_empty_shape(shape)) {
        gal_set_shape(shape, rect);
        return;
    }
    if (gal_rect_is_empty(rect))
        return;
    rect_list rects = read_rects(shape);
    merge_rect(rects, *rect);
    // Adding can only enlarge the area, so widening the old bounds is enough.
    rectangle bounds = shape_records(shape)[0];
    gal_union_rect(&bounds, rect, &bounds);
    gal_set_memory_size(shape, int64_t(rects.size()) + 1);
    rectangle* records = shape_records(shape);
    records[0] = bounds;
    std::copy(rects.begin(), rects.end(), records + 1);
}

void gal_add_rect_disjoint(memory_ref shape, const rectangle* rect)
{
    if (gal_rect_is_empty(rect))
        return;
    // An empty shape is taken as no rectangles, which keeps its zero rectangle out of the pieces.
    rect_list rects = gal_empty_shape(shape) ? rect_list{} : read_rects(shape);
    const bool overlaps = std::any_of(rects.begin(), rects.end(), [&](const rectangle& r) { return overlap(r, *rect); });
    if (!overlaps) {
        gal_add_rect_to_shape(shape, rect);
        gal_compact_shape(shape);
        return;
    }
    // Every rectangle gives up what it shares with the new one, which then joins whole.
    rect_list pieces;
    // Example as top, left, bottom, right: 0,0,10,10 with 5,5,15,15 added is cut to 0,0,5,10 and
    // 5,0,10,5, and the new rectangle then joins as the third.
    for (const rectangle& r : rects) {
        if (overlap(r, *rect)) {
            for (const rectangle& piece : outside_pieces(r, *rect))
                if (!gal_rect_is_empty(&piece))
                    merge_rect(pieces, piece);
        } else {
            merge_rect(pieces, r);
        }
    }
    merge_rect(pieces, *rect);
    compact(pieces);
    // Rectangles that still overlap (the shape had overlapping rectangles before) are split
    // until none does; rectangles that only touch are already disjoint.
    for (bool split = true; split;) {
        split = false;
        for (size_t i = 0; i < pieces.size() && !split; ++i) {
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                if (!overlap(pieces[i], pieces[j]))
                    continue;
                rect_list parts = outside_pieces(pieces[i], pieces[j]);
                // Both the parts and this copy are taken before the erasures, which would
                // invalidate references into the list.
                const rectangle keep = pieces[j];
                // j is greater than i, so erasing j first leaves i pointing at the right entry.
                pieces.erase(pieces.begin() + j);
                pieces.erase(pieces.begin() + i);
                for (const rectangle& part : parts)
                    if (!gal_rect_is_empty(&part))
                        merge_rect(pieces, part);
                merge_rect(pieces, keep);
                compact(pieces);
                // Merging and compacting reorder the list, so both indices are stale and the
                // search begins again.
                split = true;
                break;
            }
        }
    }
    write_rects(shape, pieces);
}

void gal_compact_shape(memory_ref shape)
{
    rect_list rects = read_rects(shape);
    if (rects.empty()) {
        gal_set_shape(shape, nullptr);
        return;
    }
    compact(rects);
    write_rects(shape, rects);
}

// Intersects every pair of rectangles. Both lists are read before anything is written, so result
// may be a or b. Shapes that only touch give 0 and an empty result.
int64_t gal_sect_shape(memory_ref a, memory_ref b, memory_ref result)
{
    const rect_list first = read_rects(a);
    const rect_list second = read_rects(b);
    bool any = false;
    rect_list common;
    for (const rectangle& ra : first) {
        for (const rectangle& rb : second) {
            rectangle part;
            if (!gal_sect_rect(&ra, &rb, &part))
                continue;
            any = true;
            // Without a result the call is a plain overlap test, and the first hit settles it.
            if (!result)
                return 1;
            merge_rect(common, part);
        }
    }
    if (result)
        write_rects(result, common);
    return any ? 1 : 0;
}

// Leaves in result the part of source outside cutter; note that the cutter comes first.
void gal_diff_shape(memory_ref cutter, memory_ref source, memory_ref result)
{
    rectangle cutter_bounds, source_bounds;
    if (!gal_empty_shape(cutter) && !gal_empty_shape(source)) {
        gal_shape_bounds(cutter, &cutter_bounds);
        gal_shape_bounds(source, &source_bounds);
    }
    // The bounds are filled in only when both shapes have content; the order of these tests keeps
    // them from being read otherwise. With nothing to cut, the result is a copy of source.
    if (gal_empty_shape(cutter) || gal_empty_shape(source) || !overlap(cutter_bounds, source_bounds)) {
        gal_copy_memory(source, result);
        return;
    }
    const rect_list cuts = read_rects(cutter);
    rect_list copy = read_rects(source);
    // Rectangles wholly inside one cutter rectangle leave nothing, so they are dropped before
    // cutting.
    copy.erase(std::remove_if(copy.begin(), copy.end(),
                   [&](const rectangle& r) {
                       return std::any_of(cuts.begin(), cuts.end(),
                           [&](const rectangle& c) { return gal_rect_in_rect(&c, &r) != 0; });
                   }),
        copy.end());
    rect_list left_over;
    for (const rectangle& r : copy) {
        // Each cutter rectangle cuts the whole of r on its own, so a piece left by one may still
        // lie under another. The loop further down removes those parts.
        for (const rectangle& c : cuts) {
            rectangle pieces[4];
            const int64_t n = gal_cut_rect(&c, &r, pieces);
            if (n == 0)
                merge_rect(left_over, r);
            for (int64_t i = 0; i < n; ++i)
                merge_rect(left_over, pieces[i]);
        }
    }
    // Cut again until no rectangle overlaps a cutter rectangle. Overlap is strict here: pieces
    // always touch the rectangle they were cut by, so touching must not count.
    for (size_t i = 0; i < left_over.size();) {
        bool cut = false;
        for (const rectangle& c : cuts) {
            if (!overlap(left_over[i], c))
                continue;
            rectangle pieces[4];
            const int64_t n = gal_cut_rect(&c, &left_over[i], pieces);
            left_over.erase(left_over.begin() + i);
            // gal_cut_rect returns -1 for a fully covered rectangle; raising it to 0 inserts
            // nothing, so the rectangle just disappears.
            left_over.insert(left_over.begin() + i, pieces, pieces + std::max<int64_t>(n, 0));
            cut = true;
            // i stays where it is, so the first new piece is checked against all the cutters next.
            break;
        }
        if (!cut)
            ++i;
    }
    compact(left_over);
    write_rects(result, left_over);
}

void gal_offset_shape(memory_ref shape, int64_t h, int64_t v)
{
    if (!h && !v)
        return;
    rectangle* records = shape_records(shape);
    // Record 0 moves along with the rest, which keeps the bounds right without a rebuild.
    for (int64_t i = 0; i < gal_get_memory_size(shape); ++i)
        gal_offset_rect(&records[i], h, v);
}

// Moves only edges on the outside of the shape, so that no gaps open between adjoining rectangles.
// Rows 0..10 and 10..20 of equal width, inset by v = 2, become 2..10 and 10..18. Only records 1
// onward change, not the bounds in record 0.
void gal_inset_shape_edges(memory_ref shape, int64_t h, int64_t v)
{
    // Neighbours are compared in this unchanged copy; edges already moved in the records would no
    // longer match.
    const rect_list rects = read_rects(shape);
    rectangle* records = shape_records(shape) + 1;
    auto spans_meet = [](int64_t a0, int64_t a1, int64_t b0, int64_t b1) { return a0 < b1 && b0 < a1; };
    for (size_t i = 0; i < rects.size(); ++i) {
        const rectangle& r = rects[i];
        bool top_shared = false, bottom_shared = false, left_shared = false, right_shared = false;
        for (size_t j = 0; j < rects.size(); ++j) {
            if (j == i)
                continue;
            const rectangle& o = rects[j];
            // Strict spans mean that rectangles meeting only at a corner do not count as sharing
            // an edge. A partly shared edge stays in place over its whole length.
            const bool across = spans_meet(shape_left(r), shape_right(r), shape_left(o), shape_right(o));
            const bool along = spans_meet(shape_top(r), shape_bottom(r), shape_top(o), shape_bottom(o));
            top_shared |= across && shape_bottom(o) == shape_top(r);
            bottom_shared |= across && shape_top(o) == shape_bottom(r);
            left_shared |= along && shape_right(o) == shape_left(r);
            right_shared |= along && shape_left(o) == shape_right(r);
        }
        if (!top_shared)
            records[i].top_left.v += v;
        if (!left_shared)
            records[i].top_left.h += h;
        if (!bottom_shared)
            records[i].bot_right.v -= v;
        if (!right_shared)
            records[i].bot_right.h -= h;
    }
}

// Returns the 1-based position of the first rectangle that overlaps, or 0, so the result is also
// its record index. out receives the common part.
int64_t gal_shape_rect_hit(memory_ref shape, const rectangle* rect, const co_ordinate* offset, rectangle* out)
{
    rectangle probe = *rect;
    if (offset)
        gal_offset_rect(&probe, offset->h, offset->v);
    const rect_list rects = read_rects(shape);
    for (size_t i = 0; i < rects.size(); ++i)
        if (gal_sect_rect(&rects[i], &probe, out))
            return int64_t(i) + 1;
    return 0;
}

int64_t gal_shape_rect_sect(memory_ref shape, const rectangle* rect, rectangle* out)
{
    return gal_shape_rect_hit(shape, rect, nullptr, out);
}

// Like gal_shape_rect_sect, but touching left and right edges also count as a hit.
int64_t gal_shape_rect_touching(memory_ref shape, const rectangle* rect, rectangle* out)
{
    const rect_list rects = read_rects(shape);
    for (size_t i = 0; i < rects.size(); ++i)
        if (gal_rects_meet(&rects[i], rect, out))
            return int64_t(i) + 1;
    return 0;
}

int64_t gal_point_in_shape(memory_ref shape, const co_ordinate* point, const co_ordinate* offset,
    const co_ordinate* inset, const scale_record* scale)
{
    if (!shape)
        return 0;
    co_ordinate probe = *point;
    // The offset is taken off the point, as if the shape had been moved by it; gal_shape_rect_hit
    // instead adds its offset to the rectangle it looks for.
    if (offset) {
        probe.v -= offset->v;
        probe.h -= offset->h;
    }
    const rect_list rects = read_rects(shape);
    for (size_t i = 0; i < rects.size(); ++i)
        if (gal_point_in_rect_ex(&probe, &rects[i], inset, scale))
            return int64_t(i) + 1;
    return 0;
}

// Describes how the rectangles lie, as bits: 0x01 more than one, 0x02 widths differ from the
// first, 0x04 one starts above the bottom of its predecessor, 0x08 neighbours overlap, 0x10
// neighbours' edges coincide. Only consecutive entries are compared, so list order matters. Two
// equal-width rectangles with rows 0..5 and 5..10 give 0x11.
int64_t gal_shape_kind(memory_ref shape)
{
    const rect_list rects = read_rects(shape);
    if (rects.size() <= 1)
        return 0;
    int64_t kind = 0x01;
    const int64_t first_width = width(rects[0]);
    // 0x1F has all five bits set, so nothing further can change the result.
    for (size_t i = 1; i < rects.size() && kind != 0x1F; ++i) {
        const rectangle& earlier = rects[i - 1];
        const rectangle& later = rects[i];
        if (width(later) != first_width)
            kind |= 0x02;
        if (shape_top(later) < shape_bottom(earlier)) {
            kind |= 0x04;
            if (overlap(earlier, later))
                kind |= 0x08;
        }
        if (shape_bottom(earlier) == shape_top(later) || shape_right(earlier) == shape_left(later))
            kind |= 0x10;
    }
    return kind;
}

void gal_scale_shape(memory_ref shape, const scale_record* scale)
{
    rectangle* records = shape_records(shape);
    for (int64_t i = 1; i < gal_get_memory_size(shape); ++i)
        gal_scale_rect(scale, nullptr, &records[i]);
    // Bounds are derived from the scaled rectangles, so they match their rounded edges.
    gal_rebuild_shape_bounds(shape);
}

void gal_scale_shape_ratio(const galley_rec* doc, memory_ref shape, int64_t numerator, int64_t denominator)
{
    // The factor carries the numerator in the upper 16 bits and the denominator in the lower: 3
    // over 2 becomes 0x00030002. The mask keeps the sign bits of a negative denominator out of the
    // numerator.
    const scale_record scale{doc->port.origin, (numerator << 16) | (denominator & 0xFFFF)};
    gal_scale_shape(shape, &scale);
}

// Returns 0 when the two do not overlap, -1 when rect is wholly covered, else the number of pieces
// written. out needs room for four.
int64_t gal_cut_rect(const rectangle* cutter, const rectangle* rect, rectangle* out)
{
    rectangle common;
    if (!gal_sect_rect(cutter, rect, &common))
        return 0;
    if (gal_rect_in_rect(cutter, rect))
        return -1;
    int64_t n = 0;
    // The strips above and below run the full width and the side pieces only the height of the
    // common part, so no two overlap. Cutting 3,3,6,6 out of 0,0,10,10 gives 0,0,3,10, then
    // 3,0,6,3, then 3,6,6,10, then 6,0,10,10.
    if (shape_top(common) > shape_top(*rect))
        out[n++] = shape_rect(shape_top(*rect), shape_left(*rect), shape_top(common), shape_right(*rect));
    if (shape_left(common) > shape_left(*rect))
        out[n++] = shape_rect(shape_top(common), shape_left(*rect), shape_bottom(common), shape_left(common));
    if (shape_right(common) < shape_right(*rect))
        out[n++] = shape_rect(shape_top(common), shape_right(common), shape_bottom(common), shape_right(*rect));
    if (shape_bottom(common) < shape_bottom(*rect))
        out[n++] = shape_rect(shape_bottom(common), shape_left(*rect), shape_bottom(*rect), shape_right(*rect));
    return n;
}

// Writes from index start and returns the index after the last piece. Unlike gal_cut_rect, it
// hands back an uncut rectangle whole unless that is empty, and a fully covered one simply adds
// nothing.
int64_t gal_rect_outside_pieces(const rectangle* rect, const rectangle* cutter, rectangle* out, int64_t start)
{
    int64_t n = start;
    rectangle common;
    if (!gal_sect_rect(rect, cutter, &common)) {
        if (!gal_rect_is_empty(rect))
            out[n++] = *rect;
        return n;
    }
    if (shape_top(*rect) < shape_top(common))
        out[n++] = shape_rect(shape_top(*rect), shape_left(*rect), shape_top(common), shape_right(*rect));
    if (shape_bottom(common) < shape_bottom(*rect))
        out[n++] = shape_rect(shape_bottom(common), shape_left(*rect), shape_bottom(*rect), shape_right(*rect));
    if (shape_left(*rect) < shape_left(common))
        out[n++] = shape_rect(shape_top(common), shape_left(*rect), shape_bottom(common), shape_left(common));
    if (shape_right(common) < shape_right(*rect))
        out[n++] = shape_rect(shape_top(common), shape_right(common), shape_bottom(common), shape_right(*rect));
    return n;
}
