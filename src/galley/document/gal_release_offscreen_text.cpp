// The memory manager's free-memory procedure: drops the loaded text of blocks far from view in
// documents whose text can be read back from their file.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

namespace {

// The visible area in document co_ordinates, inset by 32 on each side.
rectangle visible_in_document(const galley_rec* doc)
{
    rectangle area;
    gal_shape_bounds(doc->visible_area, &area);
    if (doc->port.scale.scale) {
        const scale_record back{doc->port.scale.origin, -doc->port.scale.scale};
        gal_scale_rect(&back, nullptr, &area);
    }
    gal_offset_rect(&area, doc->scroll_pos.h - doc->port.origin.h, doc->scroll_pos.v - doc->port.origin.v);
    gal_inset_rect(&area, 32, 32);
    return area;
}

// Whether a block's loaded text may go: it is not in use, not touched since it was loaded and
// lies in the document file (a block made by a split has no text there), and its text is
// present and free.
bool releasable(const text_block& block, memory_ref except)
{
    if (block.hold & (gal_hold_touched | gal_hold_laying_out))
        return false;
    if (!block.text || block.text == except || block.file_position <= 0)
        return false;
    return gal_get_lock_count(block.text) == 0 && !(gal_get_memory_flags(block.text) & gal_purge_purged);
}

int64_t release_document(memory_ref doc_ref, memory_ref except)
{
    gal_locked<galley_rec> doc(doc_ref);
    if (!doc->doc_file)
        return 0;
    const rectangle area = visible_in_document(doc.get());
    int64_t released = 0;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    gal_locked<text_block> blocks(doc->text_blocks);
    for (int64_t i = 0; i < count; ++i) {
        text_block& block = blocks[i];
        if (!releasable(block, except))
            continue;
        if (!(block.flags & gal_block_rebuild) && gal_sect_rect(&block.bounds, &area, nullptr))
            continue;
        released += block.text->size;
        gal_dispose_memory(block.text);
        block.text = nullptr;
    }
    return released;
}

} // namespace

int64_t gal_release_offscreen_text(memory_manager* manager, memory_ref except, int64_t wanted)
{
    memory_ref list = manager->document_list;
    if (!list)
        return 0;
    int64_t released = 0;
    for (int64_t i = 0; i < gal_get_memory_size(list) && released < wanted; ++i) {
        const memory_ref doc = *static_cast<memory_ref*>(gal_get_memory_record(list, i, false));
        if (doc && doc != except)
            released += release_document(doc, except);
    }
    return released;
}
