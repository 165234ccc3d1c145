// The file procedures over C standard files. The stdio procedures take the open file itself; the
// file procedures take a memory_ref whose first record holds it.

#include "galley/records/gal_engine.h"

#include <cerrno>
#include <cstdio>

namespace {

// Serves reads and writes on C files through one routine, transfer, which the four public
// procedures call with the open file and a direction. Verbs that ask something or only move the
// file are answered first; the others seek to *position, move *length bytes and advance *position.
// The position lives with the caller, so each transfer seeks anew and does not rely on where the
// file was left.
int64_t seek(FILE* file, int64_t position)
{
    if (position < 0)
        return gal_err_position;
    if (fseeko(file, static_cast<off_t>(position), SEEK_SET) != 0)
        return gal_file_error(gal_errno_result(errno));
    return 0;
}

// For a transfer, *position moves on only after full success: 10 bytes at 100 leave it at 110,
// while an error leaves it at 100.
int64_t transfer(void* buffer, int64_t verb, int64_t* position, int64_t* length, FILE* file, bool write)
{
    switch (verb) {
    case gal_file_get_length:
        return gal_file_error(gal_file_length(file, static_cast<int64_t*>(buffer)));
    case gal_file_get_file:
        *static_cast<FILE**>(buffer) = file;
        return 0;
    case gal_file_no_transfer:
        return seek(file, *position);
    case gal_file_set_end:
        if (write)
            return gal_file_error(gal_file_set_length(file, *position));
        break;
    default:
        break;
    }
    if (*length < 0)
        return gal_err_position;
    if (const int64_t result = seek(file, *position))
        return result;
    memory_ref ref = nullptr;
    void* bytes = buffer;
    if (verb == gal_file_transfer_ref) {
        ref = static_cast<memory_ref>(buffer);
        if (!write) {
            // The block is sized in whole records, rounded up so that the bytes fit: 10 bytes in
            // records of 4 need 3 records. This comes before the lock, since resizing may move the
            // block.
            const int64_t record_size = gal_get_record_size(ref);
            gal_set_memory_size(ref, (*length + record_size - 1) / record_size);
        }
        bytes = gal_lock_memory(ref);
    }
    const int64_t result = write ? gal_file_write(file, *length, bytes) : gal_file_read(file, *length, bytes);
    // Unlocked before the result is looked at, so a failed read or write does not leave the block
    // locked.
    if (ref)
        gal_unlock_memory(ref);
    if (result != 0)
        return gal_file_error(result);
    *position += *length;
    return 0;
}

// The reference must hold an open file pointer in its first record; it is looked up again on each
// call.
FILE* file_in(void* file_ref)
{
    return *static_cast<FILE**>(gal_get_memory_record(static_cast<memory_ref>(file_ref), 0, false));
}

} // namespace

int64_t gal_stdio_read_proc(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    return transfer(buffer, verb, position, length, static_cast<FILE*>(file), false);
}

int64_t gal_stdio_write_proc(void* data, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    return transfer(data, verb, position, length, static_cast<FILE*>(file), true);
}

int64_t gal_file_read_proc(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file_ref)
{
    return transfer(buffer, verb, position, length, file_in(file_ref), false);
}

int64_t gal_file_write_proc(void* data, int64_t verb, int64_t* position, int64_t* length, void* file_ref)
{
    return transfer(data, verb, position, length, file_in(file_ref), true);
}
