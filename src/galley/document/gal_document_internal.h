#pragma once

#include "galley/records/gal_engine.h"

// Helpers of the document operations, on a document record that the caller holds locked.
namespace gal_document_internal {

// gal_invalidate_range on a locked record.
void invalidate_text(galley_rec* doc, int64_t start, int64_t end);
// Invalidates all text and raises the change count.
void invalidate_all(galley_rec* doc);
// Flags every selection point as not located and sets the recalculation flag.
void mark_selection_stale(galley_rec* doc);
// Flags the selection points at or after `offset` as not located (the caret's point too, when
// nothing is selected).
void mark_selection_stale_from(galley_rec* doc, int64_t offset);

// The default procedures of the globals: the hook table and the procedures of the default
// style and paragraph format.
void install_default_procs(engine_globals* globals);

// Removes a document from the manager's document list; true when it was there.
bool remove_from_document_list(memory_manager* manager, memory_ref doc);

} // namespace gal_document_internal
