#pragma once

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

// Helpers of the hyperlink code. A list holds its links in order of their ends and a terminator
// record last.
namespace gal_links_internal {

inline link_rec* link_at(memory_ref list, int64_t index)
{
    return static_cast<link_rec*>(gal_get_memory_record(list, index, false));
}

// The links of a list, the terminator left out.
inline int64_t link_count(memory_ref list) { return list ? gal_get_memory_size(list) - 1 : 0; }

// The document's source list (which 0) or target list (any other).
inline memory_ref list_of(const galley_rec* doc, int64_t which)
{
    return which == gal_source_list ? doc->source_links : doc->target_links;
}

// The units of a link's name before its terminator, never past the name's storage.
int64_t name_length(const link_rec* link);

// Frees the long names of every link of the list.
void free_long_names(memory_ref list);

// The index of the first link whose range holds the offset (start included, end not), of those
// that start inside the text; -1 for none.
int64_t holding_index(memory_ref list, int64_t offset, int64_t text_size);

// Inserts a link before the first one that ends after it; answers its index.
int64_t insert_by_end(memory_ref list, const link_rec& link);

// Gives the link a copy of the name: in the record when it is shorter than
// gal_link_name_units, otherwise in a new reference of the document's memory id.
void set_name(galley_rec* doc, link_rec* link, const char16_t* name);

// Draws [start, end) from the start of the display line holding start, with draw mode 5.
void draw_link_range(galley_rec* doc, int64_t start, int64_t end);

// Locks the document and runs the work on it inside an error frame.
template <class Work>
decltype(auto) on_document(memory_ref doc_ref, Work&& work)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] { return work(doc.get()); });
}

} // namespace gal_links_internal
