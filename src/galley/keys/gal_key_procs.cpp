// The standard key procedures: each built-in key written at the current version and read from
// every older one. Keys 13, 18, 21, 24 and 25 have no standard content; key 20 belongs to the
// embedded objects, key 22 is the error filter.

#include "galley/keys/gal_key_pack.h"

#include "galley/container/gal_file_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>

using namespace gal_keys;

namespace {

void write_content(galley_rec* doc, int64_t key, key_writer& out, int64_t* extra)
{
    switch (key) {
    case gal_signature_key:
    case gal_end_key:
        *extra = doc->disposal_bits ? doc->version : gal_doc_version;
        out.s(gal_signature_value);
        break;
    case 0: write_header(doc, out); break;
    case 1: write_blocks(doc, out, extra); break;
    case 2: write_block_text(doc, out, *extra); break;
    case 3: write_lines(doc, out, *extra); break;
    case 4: write_runs(doc->style_runs, out, extra); break;
    case 5: write_runs(doc->par_runs, out, extra); break;
    case 6: write_styles(doc, out, extra); break;
    case 7: write_pars(doc, out, extra); break;
    case 8: write_fonts(doc, out, extra); break;
    case 9: write_shape(doc->visible_area, out, extra); break;
    case 10: write_shape(doc->page_area, out, extra); break;
    case 11: write_shape(doc->exclusion_area, out, extra); break;
    case 12: write_selection(doc, out, extra); break;
    case 14: write_pairs(doc, out, extra); break;
    case 15: write_doc_info(doc, out); break;
    case 16: write_longs(doc->long_lists[0], out, extra); break;
    case 17: write_longs(doc->long_lists[1], out, extra); break;
    case 19: write_defaults(doc, out); break;
    case 23: write_named_styles(doc, out, extra); break;
    case 26: write_offsets(doc, out, extra); break;
    case 296: write_links(doc->source_links, out, extra); break;
    case 297: write_links(doc->target_links, out, extra); break;
    default: break;
    }
}

void read_content(galley_rec* doc, int64_t key, key_reader& in, int64_t count, void* extra_record)
{
    switch (key) {
    case 0: read_header(doc, in); break;
    case 1: read_blocks(doc, in, count); break;
    case 3: read_lines(doc, in, count); break;
    case 4: read_runs(doc->style_runs, in, count); break;
    case 5: read_runs(doc->par_runs, in, count); break;
    case 6: read_styles(doc, in, count); break;
    case 7: read_pars(doc, in, count); break;
    case 8: read_fonts(doc, in, count); break;
    case 10: read_shape(doc->page_area, in, count); break;
    case 11: read_shape(doc->exclusion_area, in, count); break;
    case 12: read_selection(doc, in, count); break;
    case 14: read_pairs(doc, in, count); break;
    case 15: read_doc_info(doc, in); break;
    case 16: read_longs(doc->long_lists[0], in, count); break;
    case 17: read_longs(doc->long_lists[1], in, count); break;
    case 19: read_defaults(in, static_cast<engine_globals*>(extra_record)); break;
    case 23: read_named_styles(doc, in, count); break;
    case 26: read_offsets(doc, in, count); break;
    case 296: read_links(doc->source_links, in, count, gal_default_source_link_proc); break;
    case 297: read_links(doc->target_links, in, count, gal_default_target_link_proc); break;
    default: break; // key 9: the document keeps its own visible area
    }
}

} // namespace

int64_t gal_keys::content_size(const galley_rec* doc, int64_t key)
{
    using gal_file_internal::list_bytes;
    switch (key) {
    case 26: return list_bytes(doc->offset_list);
    case 296: return list_bytes(doc->source_links);
    case 297: return list_bytes(doc->target_links);
    default: return std::max<int64_t>(gal_file_internal::held_bytes(doc, key), 0);
    }
}

int64_t gal_write_key(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* /*entry*/, int64_t* size)
{
    int64_t scratch_size = 0;
    if (!size)
        size = &scratch_size;
    *size = 0;
    if (key == gal_key_error_filter) {
        // The standard filter excuses a block written by a procedure of the application's own.
        if (extra && *extra == gal_err_custom_writer)
            *extra = 0;
        return 1;
    }
    if (!output)
        return 1;
    if (!has_content(key)) {
        // What a packer that packs nothing leaves.
        gal_set_memory_size(output, 0);
        return 1;
    }
    int64_t scratch_extra = 0;
    if (!extra)
        extra = &scratch_extra;
    if (write_skipped(doc, key)) {
        key_writer out(output);
        out.finish();
        return 1;
    }
    // The keys whose inputs equal those of a key written before take its data.
    if (!write_kept(doc, key, output, extra, write_content)) {
        key_writer out(output);
        write_content(doc, key, out, extra);
        out.finish();
    }
    // The lists are as they were before the write: none of the key procedures changes them.
    *size = content_size(doc, key);
    return 1;
}

int64_t gal_read_key(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* /*length*/)
{
    if (key == gal_key_error_filter) {
        // The standard filter excuses an unknown key and engine defaults unlike the running ones.
        if (extra && (*extra == gal_err_no_file_handler || *extra == gal_err_globals_differ))
            *extra = 0;
        return 1;
    }
    if (!data)
        return 1;
    const int64_t count = extra ? *extra : 0;
    if (key == gal_signature_key || key == gal_end_key) {
        key_reader in(doc, data);
        if (in.v() != gal_signature_value)
            return 0;
        if (doc->disposal_bits && extra)
            doc->version = *extra;
        return 1;
    }
    if (read_skipped(doc, key))
        return 1;
    gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
    if (key == gal_key_text) {
        if (extra_record)
            read_block_range(doc, count, static_cast<const gal_file_range*>(extra_record));
        else
            read_block_text(doc, data, count);
        return 1;
    }
    key_reader in(doc, data);
    read_content(doc, key, in, count, extra_record);
    return 1;
}
