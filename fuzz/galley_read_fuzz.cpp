// Reads arbitrary bytes as a text-engine file into a fresh document: the reader must answer with a
// result whatever the bytes, within them and leaving nothing behind. A document that reads is
// edited (text typed in, a range and a paragraph end deleted, a paragraph format set, the whole
// laid out), undone, and saved, so that what the reader let through meets the code that trusts it.

#include "galley_fuzz_engine.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int64_t delete_ranges_verb = 3;

int64_t text_size(memory_ref doc)
{
    const auto* record = static_cast<const galley_rec*>(gal_lock_memory(doc));
    const int64_t size = record->text_size;
    gal_unlock_memory(doc);
    return size;
}

void edit_and_save(galley_fuzz_engine& engine, memory_ref doc)
{
    gal_total_height(doc, true);
    const int64_t size = text_size(doc);
    const gal_select_pair middle{size / 3, size - size / 3};
    gal_set_selection(doc, middle.start, middle.end, 0, gal_draw_none);
    static const char16_t typed[] = u"typed\rin";
    gal_insert(doc, typed, 8, size / 2, gal_insert_data, 0, gal_draw_none);
    par_info value{};
    par_info mask{};
    value.justification = 1;
    mask.justification = -1;
    gal_set_par_info(doc, &middle, &value, &mask, gal_draw_none);
    const gal_select_pair cut{1, text_size(doc) / 2};
    gal_set_selection(doc, cut.start, cut.end, 0, gal_draw_none);
    if (memory_ref undo = gal_prepare_undo(doc, delete_ranges_verb, nullptr)) {
        gal_delete(doc, &cut, gal_draw_none);
        gal_total_height(doc, true);
        if (memory_ref redo = gal_undo(doc, undo, 1, gal_draw_none))
            gal_dispose_undo(redo);
        gal_dispose_undo(undo);
    }
    gal_total_height(doc, true);
    memory_ref out = gal_alloc_memory(&engine.manager, 1, 0, 0, true);
    int64_t position = 0;
    if (gal_write_doc(doc, &position, nullptr, 0, gal_memory_write_proc, out, 0) == 0)
        gal_write_doc_data(doc, &position, gal_memory_write_proc, out);
    gal_dispose_memory(out);
}

void read_once(const uint8_t* data, size_t size)
{
    galley_fuzz_engine& engine = galley_fuzz_engine::get();
    memory_ref file = gal_new_memory_from(&engine.manager, data, 1, int64_t(size));
    memory_ref doc = gal_new(&engine.globals, gal_shared_port, nullptr, nullptr, nullptr, 0);
    int64_t position = 0;
    if (gal_read_doc(doc, &position, nullptr, 0, gal_memory_read_proc, file) == 0)
        edit_and_save(engine, doc);
    gal_dispose(doc);
    gal_dispose_memory(file);
}

} // namespace

// The engine is made, and a document made and read once, before the first input: what fontconfig
// keeps from its first lookups is not a leak of any input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    read_once(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    read_once(data, size);
    return 0;
}
