// Stand-in key procedures for the container tests: the signature and end blocks, the error
// filter of key 22, and nothing at all for every other key.

#include "galley/records/gal_engine.h"

int64_t gal_read_key(galley_rec*, int64_t key, memory_ref data, int64_t* extra, void*, int64_t*)
{
    if (key == gal_signature_key || key == gal_end_key) {
        if (!data || gal_get_byte_size(data) == 0)
            return 1;
        gal_pack_state state;
        gal_unpack_init(&state, data, 0);
        const int64_t value = gal_unpack_value(&state);
        gal_unlock_memory(data);
        return value == gal_signature_value ? 1 : 0;
    }
    if (key == gal_key_error_filter && (*extra == gal_err_no_file_handler || *extra == gal_err_globals_differ))
        *extra = 0;
    return 1;
}

int64_t gal_write_key(galley_rec*, int64_t key, memory_ref output, int64_t* extra, void*, int64_t* size)
{
    *size = 0;
    if (key == gal_signature_key || key == gal_end_key) {
        *extra = gal_doc_version;
        gal_pack_state state;
        gal_unpack_init(&state, output, 0);
        gal_pack_value(&state, gal_pack_short, gal_signature_value);
        gal_pack_end(&state);
        return 1;
    }
    if (key == gal_key_error_filter && *extra == gal_err_custom_writer)
        *extra = 0;
    return 1;
}

void gal_finish_read(galley_rec*, memory_ref) {}
