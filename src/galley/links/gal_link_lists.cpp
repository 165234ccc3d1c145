// The link lists: inserting links in order of their ends, finding the link at an offset, names,
// removing links.

#include "galley/links/gal_links_internal.h"

#include <algorithm>

using namespace gal_links_internal;

namespace gal_links_internal {

// Stores, looks up, names and deletes the links of a document. A list is an array of link_rec in
// order of their ends with a terminator last, and link_count keeps the lookups off that
// terminator. The functions that take an offset pass it through gal_fix_offset and let
// holding_index choose the link. A short name lives in the record and a long one in its own
// reference, which has to be freed separately when the record goes.
int64_t name_length(const link_rec* link)
{
    const char16_t* name = gal_link_name(link);
    const int64_t room = link->long_name ? gal_get_memory_size(link->long_name) : gal_link_name_units;
    int64_t units = 0;
    while (units < room && name[units] != 0)
        ++units;
    return units;
}

void free_long_names(memory_ref list)
{
    // This walks the full memory size, not link_count, so the terminator record is visited as
    // well.
    for (int64_t i = 0; i < gal_get_memory_size(list); ++i) {
        link_rec* link = link_at(list, i);
        link->long_name = gal_dispose_if(link->long_name);
    }
}

int64_t holding_index(memory_ref list, int64_t offset, int64_t text_size)
{
    // Where links overlap, the one that ends first wins: with [5, 8) and [2, 10), offset 6 finds
    // the first and offset 3 the second.
    for (int64_t i = 0; i < link_count(list); ++i) {
        const link_rec* link = link_at(list, i);
        if (link->start < text_size && link->start <= offset && offset < link->end)
            return i;
    }
    return -1;
}

int64_t insert_by_end(memory_ref list, const link_rec& link)
{
    int64_t at = 0;
    // Stopping at link_count keeps the terminator last. Equal ends go after those already there:
    // inserting end 8 among 5, 8, 8, 12 gives index 3.
    while (at < link_count(list) && link_at(list, at)->end <= link.end)
        ++at;
    *static_cast<link_rec*>(gal_insert_memory(list, at, 1)) = link;
    gal_unlock_memory(list);
    return at;
}

void set_name(galley_rec* doc, link_rec* link, const char16_t* name)
{
    const int64_t units = gal_text_length(name);
    // The old storage is released and cleared before the copy, so name must not point into this
    // link's own name. long_name must be null or a live reference on entry.
    link->long_name = gal_dispose_if(link->long_name);
    std::fill(std::begin(link->name), std::end(link->name), u'\0');
    // A name of exactly gal_link_name_units units would leave no room for its closing zero, so it
    // goes into a reference too.
    if (units < gal_link_name_units) {
        std::copy(name, name + units, link->name);
        return;
    }
    link->long_name = gal_alloc_zero_memory_id(doc->globals->manager, sizeof(char16_t), units + 1, 0, doc->memory_id);
    std::copy(name, name + units, static_cast<char16_t*>(gal_get_memory_record(link->long_name, 0, false)));
}

void draw_link_range(galley_rec* doc, int64_t start, int64_t end)
{
    gal_draw_range(doc->own_ref, nullptr, gal_line_start_at(doc->own_ref, start), end, nullptr, nullptr, gal_draw_erase,
        true);
}

} // namespace gal_links_internal

// The pointer leads into the record itself or its long name's storage, so use it before either is
// freed, moved or resized.
const char16_t* gal_link_name(const link_rec* link)
{
    if (link->long_name && gal_get_memory_size(link->long_name) > 0)
        return static_cast<const char16_t*>(gal_get_memory_record(link->long_name, 0, false));
    return link->name;
}

void gal_insert_link(galley_rec* doc, memory_ref list, const gal_select_pair* range, link_rec* record,
    const char16_t* name, const char16_t* text, bool draw)
{
    int64_t start = 0;
    int64_t end = 0;
    // The ends of a given range may come in either order. Without a range the current selection is
    // used.
    if (range) {
        start = gal_fix_offset(doc, std::min(range->start, range->end));
        end = gal_fix_offset(doc, std::max(range->start, range->end));
    } else {
        gal_get_selection_range(doc->own_ref, &start, &end);
    }
    const int64_t length = gal_text_length(text);
    if (length > 0) {
        const int64_t before = doc->text_size;
        gal_insert(doc->own_ref, text, length, start, gal_insert_data, 0, gal_draw_none);
        // With text, the link covers what was inserted at start, not the range's old extent. The
        // growth of the document is measured instead of trusting length: range 10 to 14 and a
        // growth of 5 give a link over 10 to 15.
        end = start + (doc->text_size - before);
    }
    // A link over no text could never be reached and would turn inside out at the next insertion
    // there.
    if (end <= start)
        return;
    record->start = start;
    record->end = end;
    // set_name disposes of any long name it finds, so the caller's record must not bring a stale
    // one. Afterwards the caller's record and the list's copy share the same new reference.
    record->long_name = nullptr;
    set_name(doc, record, name ? name : u"");
    insert_by_end(list, *record);
    gal_invalidate_range(doc->own_ref, start, end);
    if (draw)
        gal_redraw_all(doc->own_ref, gal_draw_erase);
}

int64_t gal_get_link(memory_ref doc_ref, int64_t which, int64_t offset, int64_t any, link_rec* record_out)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        const memory_ref list = list_of(doc, which);
        offset = gal_fix_offset(doc, offset);
        // Of the links that end after the offset, the first that holds it; with any the first of
        // them all when none does.
        int64_t found = holding_index(list, offset, doc->text_size);
        // With links [5, 8) and [12, 20), offset 9 is in neither. It answers 0 without any, and
        // the second link with it.
        if (found < 0 && any) {
            for (int64_t i = 0; i < link_count(list) && found < 0; ++i)
                if (link_at(list, i)->end > offset && link_at(list, i)->start < doc->text_size)
                    found = i;
        }
        if (found < 0)
            return 0;
        *record_out = *link_at(list, found);
        return 1;
    });
}

int64_t gal_in_source_link(memory_ref doc_ref, int64_t offset)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        return holding_index(doc->source_links, gal_fix_offset(doc, offset), doc->text_size) >= 0 ? 1 : 0;
    });
}

int64_t gal_in_target_link(memory_ref doc_ref, int64_t offset)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        return holding_index(doc->target_links, gal_fix_offset(doc, offset), doc->text_size) >= 0 ? 1 : 0;
    });
}

int64_t gal_get_link_name(memory_ref doc_ref, int64_t which, int64_t offset, char16_t* name_out, int64_t max_units)
{
    return on_document(doc_ref, [&](galley_rec* doc) -> int64_t {
        const memory_ref list = list_of(doc, which);
        const int64_t found = holding_index(list, gal_fix_offset(doc, offset), doc->text_size);
        if (found < 0)
            return 0;
        // max_units counts the closing zero: a 10-unit name with max_units 6 gives 5 units and the
        // zero. At 0 or less nothing is written, yet the answer is still 1.
        if (max_units > 0) {
            const link_rec* link = link_at(list, found);
            const int64_t units = std::min(name_length(link), max_units - 1);
            const char16_t* name = gal_link_name(link);
            std::copy(name, name + units, name_out);
            name_out[units] = 0;
        }
        return 1;
    });
}

void gal_delete_link(memory_ref doc_ref, int64_t which, int64_t offset, bool draw)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        const memory_ref list = list_of(doc, which);
        const int64_t found = holding_index(list, gal_fix_offset(doc, offset), doc->text_size);
        if (found < 0)
            return;
        // The copy keeps the range for the invalidation below, after the record has left the list.
        const link_rec link = *link_at(list, found);
        gal_dispose_if(link.long_name);
        gal_delete_memory(list, found, 1);
        gal_invalidate_range(doc_ref, link.start, link.end);
        if (draw)
            gal_redraw_all(doc_ref, gal_draw_erase);
    });
}

int64_t gal_line_start_at(memory_ref doc_ref, int64_t offset)
{
    int64_t start = 0;
    int64_t end = 0;
    gal_char_info_at(doc_ref, offset, &start, &end);
    return start;
}
