/*
 * Builds container blocks as byte strings and provides callbacks that record how they are called.
 * The builders format headers and values as hexadecimal text, while the callbacks append to one
 * shared log. That log must be installed with set_log before the read, write or filter callbacks
 * run, and must outlive their use; only the progress callback accepts a null log.
 */
#include "galley/container/GalFileTestSupport.h"

#include "galley/memory/gal_error.h"

#include <cstdio>

using namespace std::string_literals;

namespace gal_file_test {

namespace {

key_log* current = nullptr;

} // namespace

bytes_t bytes_of(memory_ref ref)
{
    if (!ref || gal_get_byte_size(ref) == 0)
        return {};
    const auto* data = static_cast<const char*>(gal_get_memory_record(ref, 0, false));
    return bytes_t(data, size_t(gal_get_byte_size(ref)));
}

memory_ref new_bytes(memory_manager* manager, const bytes_t& bytes)
{
    return gal_new_memory_from(manager, bytes.data(), 1, int64_t(bytes.size()));
}

// Length is independent of the data, so a header can announce more or fewer bytes than follow.
bytes_t block_with_length(int64_t key, int64_t length, int64_t extra, const bytes_t& data)
{
    char header[21];
    // The masks hold the fields to 4, 8 and 8 digits: key 5, length 3, extra 0 gives
    // 00050000000300000000.
    std::snprintf(header, sizeof header, "%04X%08X%08X", unsigned(key & 0xFFFF), unsigned(length & 0xFFFFFFFF),
        unsigned(extra & 0xFFFFFFFF));
    return bytes_t(header, 20) + data;
}

bytes_t block(int64_t key, int64_t extra, const bytes_t& data)
{
    return block_with_length(key, int64_t(data.size()), extra, data);
}

// The literal is split because a hex escape would otherwise absorb the digits 77AA.
bytes_t signature() { return block(gal_signature_key, gal_doc_version, "\x01" "77AA\x03"); }
bytes_t end_block() { return block(gal_end_key, gal_doc_version, "\x01" "77AA\x03"); }

bytes_t long_run(int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return "\x02"s + text + "\x03";
}

void set_log(key_log* log) { current = log; }

int64_t record_read(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t*)
{
    read_entry entry{doc, key, *extra, bytes_of(data), {}};
    if (extra_record && key == gal_key_text)
        entry.range = *static_cast<const gal_file_range*>(extra_record);
    // Logged before raising, so the failing block is recorded too.
    current->reads.push_back(entry);
    if (key == current->raise_on_key)
        gal_raise_error(doc->globals->manager, current->raise_code, nullptr);
    return 1;
}

int64_t pack_write(galley_rec*, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size)
{
    current->writes.emplace_back(key, *extra);
    current->entries.push_back(entry);
    gal_pack_state state;
    gal_unpack_init(&state, output, 0);
    gal_pack_value(&state, gal_pack_long, 100 * key + *extra);
    gal_pack_end(&state);
    *size = 10;
    return 1;
}

int64_t multi_write(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size)
{
    pack_write(doc, key, output, extra, entry, size);
    ++*extra;
    // Counts all writes in the log, not just those for this key.
    return int64_t(current->writes.size()) >= current->blocks_per_call;
}

int64_t filter_errors(galley_rec*, int64_t, memory_ref, int64_t* error, void*, int64_t*)
{
    if (*error != current->keep_error)
        *error = 0;
    return 1;
}

void record_progress(galley_rec*, int64_t, int64_t done, int64_t total)
{
    if (current)
        current->progress.emplace_back(done, total);
}

} // namespace gal_file_test
