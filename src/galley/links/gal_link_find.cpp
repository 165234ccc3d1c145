// Finding links by name and by window point.

#include "galley/links/gal_links_internal.h"

using namespace gal_links_internal;

namespace {

// Looks links up by name or by a window point and answers the start offset of the link found, or
// -1. Both lookups run through on_document, which locks the document and sets up the error frame.
// gal_find_link scans the whole chosen list and, on request, hands the match to scroll_to_link,
// which measures the character again before each scroll. gal_link_at_point turns the point into a
// text offset and leaves the choice of link to holding_index.
constexpr int64_t inset_v = 8;
constexpr int64_t inset_h = 16;
constexpr int steps = 3;

char16_t folded(char16_t c, bool ignore_case) { return ignore_case && c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// The link's name reads as 0 past its length, so a longer wanted name fails there. An empty wanted
// name matches every link with prefix and only unnamed links without it.
bool name_matches(const link_rec* link, const char16_t* name, bool ignore_case, bool prefix)
{
    const char16_t* own = gal_link_name(link);
    const int64_t length = name_length(link);
    for (int64_t i = 0;; ++i) {
        const char16_t wanted = name[i];
        const char16_t have = i < length ? own[i] : 0;
        if (wanted == 0)
            return prefix || have == 0;
        if (folded(wanted, ignore_case) != folded(have, ignore_case))
            return false;
    }
}

// The amount that brings [low, high) inside [first, last), 0 when it is inside.
int64_t amount_into(int64_t low, int64_t high, int64_t first, int64_t last)
{
    // The far edge is tested first. With a visible span of 8 to 192, a character at 200 to 214
    // gives -22 and one at 0 to 14 gives 8.
    if (high > last)
        return last - high;
    if (low < first)
        return first - low;
    return 0;
}

// Scrolls until the character at the offset lies inside the visible area inset by 8 and 16:
// vertically first, then horizontally, at most three steps each.
void scroll_to_link(galley_rec* doc, int64_t offset)
{
    for (bool vertical : {true, false}) {
        // A character larger than the inset area never gives 0, so the step limit keeps it from
        // scrolling back and forth.
        for (int step = 0; step < steps; ++step) {
            rectangle at;
            gal_char_rect(doc->own_ref, offset, false, false, &at);
            rectangle visible;
            gal_shape_bounds(doc->visible_area, &visible);
            gal_inset_rect(&visible, inset_h, inset_v);
            const int64_t amount = vertical
                ? amount_into(at.top_left.v, at.bot_right.v, visible.top_left.v, visible.bot_right.v)
                : amount_into(at.top_left.h, at.bot_right.h, visible.top_left.h, visible.bot_right.h);
            if (amount == 0)
                break;
            const co_ordinate before = doc->scroll_origin;
            gal_scroll_pixels(doc->own_ref, vertical ? 0 : amount, vertical ? amount : 0, gal_draw_choose);
            if (doc->scroll_origin.v == before.v && doc->scroll_origin.h == before.h)
                break; // at a scroll limit
        }
    }
}

} // namespace

int64_t gal_find_link(memory_ref doc_ref, int64_t which, int64_t from, int64_t* end_out, const char16_t* name,
    bool ignore_case, bool prefix, bool scroll)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        const memory_ref list = list_of(doc, which);
        // Of the matching links that start at or after from, the one that starts first.
        int64_t found = -1;
        for (int64_t i = 0; i < link_count(list); ++i) {
            const link_rec* link = link_at(list, i);
            if (link->start < from || link->start >= doc->text_size)
                continue;
            // The list runs by ends, so the earliest start may sit anywhere: with [5, 8) listed
            // before [2, 10), a search from 0 answers 2. On equal starts the link listed first
            // stays.
            if ((found < 0 || link->start < link_at(list, found)->start)
                && name_matches(link, name ? name : u"", ignore_case, prefix))
                found = i;
        }
        if (found < 0)
            return -1;
        const link_rec link = *link_at(list, found);
        if (end_out)
            *end_out = link.end;
        if (scroll)
            scroll_to_link(doc, link.start);
        return link.start;
    });
}

int64_t gal_link_at_point(memory_ref doc_ref, int64_t which, const co_ordinate* point)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        co_ordinate at;
        gal_window_to_doc(doc_ref, point, nullptr, &at);
        t_select hit{};
        if (doc->hooks.point_to_select)
            doc->hooks.point_to_select(doc, &at, 0, &hit);
        else
            gal_point_to_select(doc, &at, 0, &hit);
        const memory_ref list = list_of(doc, which);
        const int64_t found = holding_index(list, gal_fix_offset(doc, hit.offset), doc->text_size);
        return found < 0 ? -1 : link_at(list, found)->start;
    });
}
