// Small engine services that other parts of the engine call by name.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

namespace {

// Bits 8 to 27 of a version or character-set word.
int64_t middle_bits(int64_t value) { return (value >> 8) & 0xFFFFF; }

} // namespace

// Follows source_doc to the document that has none. The root is returned locked and *doc_ref is
// changed to refer to it, so the caller must unlock through the changed reference.
galley_rec* gal_root_document(memory_ref* doc_ref)
{
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(*doc_ref));
    while (doc->source_doc) {
        // The source is read before the unlock, while the record is still held; only one document
        // in the chain stays locked by this walk.
        const memory_ref source = doc->source_doc;
        gal_unlock_memory(*doc_ref);
        *doc_ref = source;
        doc = static_cast<galley_rec*>(gal_lock_memory(source));
    }
    return doc;
}

// The counter lives in the root, so documents that share a root never draw the same number from
// it. It is raised before use: a counter at 0 gives 1. The walk changes a local copy of the
// reference, not the caller's.
int64_t gal_next_embed_id(memory_ref doc_ref)
{
    memory_ref root_ref = doc_ref;
    galley_rec* root = gal_root_document(&root_ref);
    const int64_t id = ++root->embed_id_counter;
    gal_unlock_memory(root_ref);
    return id;
}

// The temporary lock lasts until the end of the statement, so the value is read before it is
// released.
int64_t gal_document_memory_id(memory_ref doc_ref) { return gal_locked<galley_rec>(doc_ref)->memory_id; }

void gal_call_format_procs(galley_rec* doc, engine_globals* globals, int64_t verb, memory_ref styles, memory_ref pars)
{
    // Records are fetched again for every call: a procedure may change the list.
    for (int64_t i = 0; styles && i < gal_get_memory_size(styles); ++i) {
        auto* style = static_cast<style_info*>(gal_get_memory_record(styles, i, false));
        if (style->procs.delete_style)
            style->procs.delete_style(doc, globals, verb, styles, style);
    }
    for (int64_t i = 0; pars && i < gal_get_memory_size(pars); ++i) {
        auto* par = static_cast<par_info*>(gal_get_memory_record(pars, i, false));
        if (par->par_procs.par_delete_proc)
            par->par_procs.par_delete_proc(doc, verb, pars, par);
    }
}

// The low 8 bits and those above bit 27 do not count: 0x100000 gives 3, both 0x100 and 0x1FF give
// 2, and other values give 1.
int64_t gal_version_class(int64_t value)
{
    const int64_t bits = middle_bits(value);
    if (bits == 0x1000)
        return 3;
    if (bits == 0x1)
        return 2;
    return 1;
}

int64_t gal_get_file_exclusions(memory_ref doc) { return gal_locked<galley_rec>(doc)->file_exclusions; }
void gal_set_file_exclusions(memory_ref doc, int64_t value) { gal_locked<galley_rec>(doc)->file_exclusions = value; }
