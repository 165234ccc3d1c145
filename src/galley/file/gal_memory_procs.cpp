// The memory-backed file procedures: a document is written into and read out of a memory_ref of
// bytes (record size 1), which the text objects then move into and out of their own streams.

#include "galley/records/gal_engine.h"

#include <cstring>

namespace {

memory_ref as_ref(void* pointer) { return static_cast<memory_ref>(pointer); }

// Verbs that ask about the data rather than move it: its byte count (2), the reference itself
// (5), nothing at all (3). False for the others.
bool answered(int64_t verb, void* out, memory_ref data)
{
    switch (verb) {
    case gal_file_get_length:
        *static_cast<int64_t*>(out) = gal_get_memory_size(data);
        return true;
    case gal_file_get_file:
        *static_cast<memory_ref*>(out) = data;
        return true;
    case gal_file_no_transfer:
        return true;
    default:
        return false;
    }
}

} // namespace

int64_t gal_memory_write_proc(void* data, int64_t verb, int64_t* position, int64_t* length, void* target)
{
    memory_ref out = as_ref(target);
    if (answered(verb, data, out))
        return 0;
    if (verb == gal_file_set_end) {
        gal_set_memory_size(out, *position < 0 ? 0 : *position);
        return 0;
    }
    if (*position < 0 || *length < 0)
        return gal_err_position;
    const int64_t end = *position + *length;
    // A write past the end lands at its position; the gap before it reads as zeros.
    const int64_t old_size = gal_get_memory_size(out);
    if (end > old_size) {
        gal_set_memory_size(out, end);
        if (*position > old_size)
            std::memset(static_cast<char*>(gal_get_memory_record(out, old_size, false)), 0, *position - old_size);
    }
    if (*length > 0) {
        const void* source = data;
        memory_ref source_ref = nullptr;
        if (verb == gal_file_transfer_ref) {
            source_ref = as_ref(data);
            source = gal_lock_memory(source_ref);
        }
        std::memcpy(gal_get_memory_record(out, *position, false), source, static_cast<size_t>(*length));
        if (source_ref)
            gal_unlock_memory(source_ref);
    }
    *position = end;
    return 0;
}

int64_t gal_memory_read_proc(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* source)
{
    memory_ref in = as_ref(source);
    if (answered(verb, buffer, in))
        return 0;
    // The ranges come from the data's own headers, so a range past the end is refused whole.
    const int64_t size = gal_get_byte_size(in);
    if (*position < 0 || *length < 0 || *position > size || *length > size - *position)
        return gal_err_end_of_file;
    void* target = buffer;
    memory_ref target_ref = nullptr;
    if (verb == gal_file_transfer_ref) {
        target_ref = as_ref(buffer);
        const int64_t record_size = gal_get_record_size(target_ref);
        gal_set_memory_size(target_ref, (*length + record_size - 1) / record_size);
        target = gal_lock_memory(target_ref);
    }
    if (*length > 0)
        std::memcpy(target, gal_get_memory_record(in, *position, false), static_cast<size_t>(*length));
    if (target_ref)
        gal_unlock_memory(target_ref);
    *position += *length;
    return 0;
}
