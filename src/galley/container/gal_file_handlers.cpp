// The registry of per-key file handlers in the engine globals, the error filter of key 22 and the
// ready-made skipping key procedures.

#include "galley/container/gal_file_internal.h"
#include "galley/memory/gal_frame.h"

namespace {

using gal_file_internal::builtin_handler;

// Keys the standard registry holds: 0 to 26 except the line records (3), embedded objects (20)
// and the read notification (24), which exist only when registered, and the two link lists.
bool standard_key(int64_t key)
{
    if (key >= 0 && key <= 26)
        return key != gal_key_lines && key != gal_key_embeds && key != gal_key_read_notify;
    return key == 296 || key == 297;
}

bool storable(int64_t key) { return key >= 0 && key <= 0x7FFF; }

} // namespace

void gal_init_file_handlers(engine_globals* globals)
{
    if (globals->file_handlers)
        return;
    memory_manager* manager = globals->manager;
    gal_with_frame(manager, nullptr, [&] {
        gal_owned_ref list(gal_alloc_memory(manager, sizeof(gal_file_handler), 0, 8, true));
        for (int64_t key = 0; key <= 297; ++key) {
            if (!standard_key(key))
                continue;
            *static_cast<gal_file_handler*>(gal_append_memory(list.get(), 1, true)) = builtin_handler(key);
            gal_unlock_memory(list.get());   // appending leaves the list locked
        }
        globals->file_handlers = list.release();
    });
}

gal_file_handler* gal_find_file_handler(memory_ref list, int64_t key, int64_t* index)
{
    if (index)
        *index = 0;
    if (!list || key < 0)
        return nullptr;
    // The registry is sorted; a copy made for a key list is in the list's order, so the whole
    // list is searched. The insertion index is the sorted place.
    const int64_t count = gal_get_memory_size(list);
    auto* records = static_cast<gal_file_handler*>(gal_lock_memory(list));
    int64_t insert_at = count;
    for (int64_t i = 0; i < count; ++i) {
        if (records[i].key == key) {
            if (index)
                *index = i;
            return records + i;
        }
        if (records[i].key > key && insert_at == count)
            insert_at = i;
    }
    if (index)
        *index = insert_at;
    gal_unlock_memory(list);
    return nullptr;
}

void gal_set_file_handler(engine_globals* globals, int64_t key, gal_key_read_proc key_read,
    gal_key_write_proc key_write, gal_file_proc file_read, gal_file_proc file_write)
{
    gal_init_file_handlers(globals);
    if (!storable(key))
        return;
    int64_t index = 0;
    gal_file_handler* record = gal_find_file_handler(globals->file_handlers, key, &index);
    if (!record) {
        // The inserted record comes back locked, as a found one does.
        record = static_cast<gal_file_handler*>(gal_with_frame(globals->manager, nullptr, [&] {
            return gal_insert_memory(globals->file_handlers, index, 1);
        }));
        *record = builtin_handler(key);
    }
    if (key_read) {
        record->key_read = key_read;
        record->flags &= uint16_t(~gal_handler_default_read);
    }
    if (key_write) {
        record->key_write = key_write;
        record->flags &= uint16_t(~gal_handler_default_write);
    }
    if (file_read)
        record->file_read = file_read;
    if (file_write)
        record->file_write = file_write;
    gal_unlock_memory(globals->file_handlers);
}

int64_t gal_get_file_handler(engine_globals* globals, gal_file_handler* record)
{
    gal_init_file_handlers(globals);
    const gal_file_handler* found = gal_find_file_handler(globals->file_handlers, record->key, nullptr);
    if (!found)
        return gal_err_no_file_handler;
    *record = *found;
    gal_unlock_memory(globals->file_handlers);
    return 0;
}

int64_t gal_remove_file_handler(engine_globals* globals, int64_t key)
{
    int64_t index = 0;
    if (!gal_find_file_handler(globals->file_handlers, key, &index))
        return gal_err_no_file_handler;
    gal_unlock_memory(globals->file_handlers);
    gal_delete_memory(globals->file_handlers, index, 1);
    if (gal_get_memory_size(globals->file_handlers) == 0) {
        gal_dispose_memory(globals->file_handlers);
        globals->file_handlers = nullptr;
    }
    return 0;
}

memory_ref gal_copy_file_handlers(engine_globals* globals, const int16_t* keys, int64_t count)
{
    gal_init_file_handlers(globals);
    memory_manager* manager = globals->manager;
    return gal_with_frame(manager, nullptr, [&] {
        if (!keys)
            return gal_duplicate_memory(globals->file_handlers);
        gal_owned_ref list(gal_alloc_memory(manager, sizeof(gal_file_handler), 0, 8, true));
        for (int64_t i = 0; i < count; ++i) {
            const gal_file_handler* found = gal_find_file_handler(globals->file_handlers, keys[i], nullptr);
            if (!found)
                continue;
            const gal_file_handler handler = *found;
            gal_unlock_memory(globals->file_handlers);
            *static_cast<gal_file_handler*>(gal_append_memory(list.get(), 1, true)) = handler;
            gal_unlock_memory(list.get());
        }
        return list.release();
    });
}

int64_t gal_filter_file_error(galley_rec* doc, memory_ref handlers, int64_t error, bool writing, memory_ref data)
{
    memory_manager* manager = doc->globals->manager;
    manager->last_error = error;
    if (!handlers)
        handlers = doc->reading_handlers ? doc->reading_handlers : doc->globals->file_handlers;
    const gal_file_handler* found = gal_find_file_handler(handlers, gal_key_error_filter, nullptr);
    if (!found) {
        // With no filter the notifications pass unremarked and a real failure stands: a read or
        // write that failed is never reported as a success.
        const bool notification = writing ? error == gal_err_custom_writer
                                          : error == gal_err_no_file_handler || error == gal_err_globals_differ;
        return notification ? 0 : error;
    }
    const gal_file_handler handler = *found;
    gal_unlock_memory(handlers);
    int64_t scratch = 0;
    if (writing) {
        while (!handler.key_write(doc, gal_key_error_filter, data, &error, nullptr, &scratch)) {
        }
    } else {
        while (!handler.key_read(doc, gal_key_error_filter, data, &error, nullptr, &scratch)) {
        }
    }
    return error;
}

int64_t gal_skip_key(galley_rec*, int64_t, memory_ref, int64_t*, void*, int64_t* length)
{
    if (length)
        *length = 0;
    return 1;
}

int64_t gal_skip_key_clear(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* length)
{
    if (data)
        gal_set_memory_size(data, 0);
    return gal_skip_key(doc, key, data, extra, extra_record, length);
}
