// Key 20 of the engine's file: every object of a document's formats (and its chain) written as
// one block each after the other keys, and read back into new records that are reconnected to
// the formats that named them. A read object is always served by the program's own callback,
// never by a procedure value of the file.

#include "galley/embeds/gal_embed_packing.h"
#include "galley/embeds/gal_embeds_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <vector>

using namespace gal_embeds_internal;

namespace {

constexpr int64_t stamp_versions = 0x1000C;
constexpr int64_t chained_identity = -1;

gal_embed_callback read_callback(const galley_rec* doc)
{
    const gal_embed_callback registered = doc->globals->embed_callback;
    return registered ? registered : gal_default_embed_callback;
}

// Values are held as 32 bits in the file: an identity matches the low 32 bits of a format's
// object number.
bool same_identity(uint64_t number, int64_t identity)
{
    return number != 0 && uint32_t(number) == uint32_t(uint64_t(identity));
}

// Whether the record is one of the objects (or chained objects) the document's formats hold.
bool reachable(galley_rec* doc, memory_ref object)
{
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        memory_ref held = gal_format_embed(gal_formats_internal::style_record(doc, i));
        if (!held)
            continue;
        const std::vector<memory_ref> chain = chain_of(held);
        if (std::find(chain.begin(), chain.end(), object) != chain.end())
            return true;
    }
    return false;
}

// Connects the new record to the formats that named the identity and were not connected yet;
// answers how many it connected.
int64_t connect(galley_rec* doc, memory_ref object, int64_t identity, gal_embed_callback callback)
{
    int64_t connected = 0;
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        style_info* format = gal_formats_internal::style_record(doc, i);
        if (format->procs.init == gal_embed_init_proc || !same_identity(format->embed_object, identity))
            continue;
        const gal_embed_rec* record = static_cast<const gal_embed_rec*>(gal_get_memory_record(object, 0, false));
        const bool classify = !(format->class_bits & class_applied) && !text_like_type(type_of(record))
            && format->char_bytes == 1;
        format->embed_object = as_number(object);
        format->embed_entry = callback;
        format->class_bits |= class_connected;
        install_object_procs(doc, format, record, classify);
        format->procs.insert_proc = gal_embed_clear_insert_proc;
        ++static_cast<gal_embed_rec*>(gal_get_memory_record(object, 0, false))->use_count;
        ++connected;
        const style_info held = *format;
        call(doc, object, callback, &held, gal_embed_connected, i, reinterpret_cast<intptr_t>(format));
    }
    if (connected)
        gal_forget_format_index(doc);
    return connected;
}

int64_t write_object(galley_rec* doc, memory_ref object, const style_info* format, int64_t number, int64_t extra,
    gal_file_proc write_proc, gal_file_proc header_proc, int64_t* position, void* file)
{
    memory_manager* manager = doc->globals->manager;
    gal_owned_ref buffer(gal_alloc_memory(manager, 1, 0, 0, false));
    gal_pack_state state;
    gal_unpack_init(&state, buffer.get(), 0);
    gal_embed_packing::pack_object(&state, object, number);
    gal_owned_ref own(gal_alloc_memory(manager, 1, 0, 0, false));
    const int64_t kept = call(doc, object, callback_of(format), format, gal_embed_save,
        reinterpret_cast<intptr_t>(own.get()), 0);
    if (kept != 0 && gal_get_byte_size(own.get()) > 0)
        gal_pack_memory_bytes(&state, own.get());
    memory_ref packed = gal_pack_end(&state);
    int64_t error = gal_write_block(doc, gal_embed_file_key, packed, gal_get_byte_size(packed), extra, write_proc,
        header_proc, position, file);
    if (error)
        error = gal_filter_file_error(doc, nullptr, error, true, packed);
    return error;
}

// The first object under its number, the objects chained after it under -1.
int64_t write_chain(galley_rec* doc, memory_ref object, const style_info* format, int64_t number, int64_t extra,
    gal_file_proc write_proc, gal_file_proc header_proc, int64_t* position, void* file)
{
    if (!write_proc)
        write_proc = gal_file_write_proc;
    if (!header_proc)
        header_proc = write_proc;
    const std::vector<memory_ref> chain = chain_of(object);
    for (size_t i = 0; i < chain.size(); ++i)
        if (const int64_t error = write_object(doc, chain[i], format, i > 0 ? chained_identity : number, extra,
                write_proc, header_proc, position, file))
            return error;
    return 0;
}

} // namespace

int64_t gal_embed_file_number(galley_rec* doc, memory_ref object)
{
    if (!object)
        return 0;
    std::vector<memory_ref> before;
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        memory_ref held = gal_format_embed(gal_formats_internal::style_record(doc, i));
        if (held == object)
            return int64_t(before.size()) + 1;
        if (held && std::find(before.begin(), before.end(), held) == before.end())
            before.push_back(held);
    }
    return 0;
}

void gal_init_embeds(engine_globals* globals, gal_embed_callback callback, gal_embed_read_notify notify)
{
    gal_set_file_handler(globals, gal_embed_file_key, gal_read_embed, nullptr, nullptr, nullptr);
    globals->embed_callback = callback;
    globals->embed_read_notify = notify;
}

int64_t gal_save_doc_parts(memory_ref doc_ref, gal_file_proc write_proc, gal_file_proc header_proc, int64_t* position,
    void* file)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    memory_manager* manager = doc->globals->manager;
    gal_frame frame(manager);
    try {
        std::vector<memory_ref> written;
        for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
            // Most formats hold no object: only one that does is copied, for the object's write.
            memory_ref object = gal_format_embed(gal_formats_internal::style_record(doc, i));
            if (!object || std::find(written.begin(), written.end(), object) != written.end())
                continue;
            const style_info format = *gal_formats_internal::style_record(doc, i);
            written.push_back(object);
            const int64_t number = int64_t(written.size());
            if (const int64_t error = write_chain(doc, object, &format, number, 0, write_proc, header_proc, position, file)) {
                frame.pop();
                return error;
            }
        }
    } catch (const gal_error& error) {
        return error.code();
    }
    frame.pop();
    return 0;
}

int64_t gal_save_embed_chain(memory_ref doc_ref, memory_ref object, int64_t extra, gal_file_proc write_proc,
    gal_file_proc header_proc, int64_t* position, void* file)
{
    if (!object)
        return 0;
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    // The format that holds the object gives the callback; without one the default serves.
    const style_info* format = nullptr;
    style_info held{};
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        if (gal_format_embed(gal_formats_internal::style_record(doc, i)) == object) {
            held = *gal_formats_internal::style_record(doc, i);
            format = &held;
            break;
        }
    }
    gal_frame frame(doc->globals->manager);
    try {
        const int64_t error = write_chain(doc, object, format, gal_embed_file_number(doc, object), extra, write_proc,
            header_proc, position, file);
        frame.pop();
        return error;
    } catch (const gal_error& error) {
        return error.code();
    }
}

int64_t gal_read_embed(galley_rec* doc, int64_t, memory_ref data, int64_t*, void*, int64_t*)
{
    if (!doc || !data || gal_get_byte_size(data) == 0)
        return 1;
    memory_manager* manager = doc->globals->manager;
    gal_pack_state state;
    gal_unpack_init(&state, data, 0);
    struct unlock_data {
        memory_ref data;
        ~unlock_data() { gal_unlock_memory(data); }
    } unlocking{data};

    const int64_t identity = gal_unpack_value(&state);
    const int64_t version = doc->version < stamp_versions ? 1 : gal_unpack_value(&state);
    const int64_t type_flags = gal_unpack_value(&state);
    memory_ref object = gal_new_embed_ref(manager, type_flags & gal_embed_type_mask, nullptr, 0,
        type_flags & ~gal_embed_type_mask, 0, 0, false);
    const gal_embed_callback callback = read_callback(doc);
    try {
        // What is made for the object while it is read carries the object's memory id.
        id_scope reading(manager);
        reading.use(gal_get_memory_id(object));
        gal_embed_packing::unpacked_object read{};
        {
            object_lock record(object);
            record->record_version = static_cast<int16_t>(version);
            record->type_flags = type_flags;
            read = gal_embed_packing::unpack_object(&state, doc, record.get());
        }
        call(doc, object, callback, nullptr, gal_embed_read, reinterpret_cast<intptr_t>(read.own_data),
            read.own_data ? read.own_length : 0);

        bool kept = false;
        if (identity == chained_identity) {
            // A chained object follows the object read just before it, when that one was kept.
            memory_ref previous = doc->last_embed_read;
            if (previous && reachable(doc, previous)) {
                const std::vector<memory_ref> chain = chain_of(previous);
                static_cast<gal_embed_rec*>(gal_get_memory_record(chain.back(), 0, false))->next_object = object;
                kept = true;
            }
        } else {
            kept = connect(doc, object, identity, callback) > 0;
        }
        if (!kept) {
            // An object no format names is given up at once, and so is a chain that follows it.
            doc->last_embed_read = nullptr;
            dispose_object(doc, object, callback, nullptr);
            return 1;
        }
        object_lock record(object);
        record->record_version = gal_embed_record_version;
        if (doc->globals->embed_read_notify)
            doc->globals->embed_read_notify(doc, record.get(), 1);
    } catch (const gal_error& error) {
        doc->last_embed_read = nullptr;
        if (!reachable(doc, object))
            dispose_object(doc, object, gal_default_embed_callback, nullptr);
        gal_raise_error(manager, error.code(), error.reference());
    }
    doc->last_embed_read = object;
    return 1;
}

void gal_finish_embeds(galley_rec* doc)
{
    doc->last_embed_read = nullptr;
    bool changed = false;
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        style_info* format = gal_formats_internal::style_record(doc, i);
        if (format->procs.init == gal_embed_init_proc)
            continue;
        // A format that names an object no block reconnected is text again; a procedure value
        // that came with it is dropped.
        if (format->embed_object != 0) {
            clear_object_format(doc->globals, format);
            changed = true;
        } else if (format->embed_entry) {
            format->embed_entry = nullptr;
            changed = true;
        }
    }
    if (changed)
        gal_forget_format_index(doc);
}
