#pragma once

#include "galley/links/gal_links_internal.h"
#include "galley/records/gal_engine.h"

// Helpers of the styled text stream.
namespace gal_stream_internal {

// While a stream is open the document is in bulk insertion: unused formats stay (so that the
// indexes the stream holds stay good) and text blocks are normalised only when it closes.
inline constexpr int64_t state_bulk_insertions = 0x1000;

template <class T>
T* record_of(memory_ref ref, int64_t index = 0)
{
    return static_cast<T*>(gal_get_memory_record(ref, index, false));
}

inline gal_stream_rec* stream_of(const galley_rec* doc) { return doc->stream_list ? record_of<gal_stream_rec>(doc->stream_list) : nullptr; }

// Frees a stream record and everything it holds.
void free_stream(memory_ref stream);

// Merges a stream taken off the document's list into the document; answers the characters merged.
int64_t merge_stream(galley_rec* doc, gal_stream_rec* stream, bool caret_at_start);

using gal_links_internal::on_document;

} // namespace gal_stream_internal
