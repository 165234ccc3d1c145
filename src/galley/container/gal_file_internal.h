#pragma once

#include "galley/records/gal_engine.h"

namespace gal_file_internal {

// The 20 characters of a block header: key (4 digits, low 16 bits), data length and extra value
// (8 digits each, low 32 bits), upper-case and with leading zeros.
void format_header(uint8_t* out, int64_t key, int64_t length, int64_t extra);

// The fields of a block header. False when a character is not an upper-case hex digit.
struct block_header {
    int64_t key;        // sign-extended from 16 bits (0xFFFF is -1)
    int64_t length;     // 0 to 0xFFFFFFFF
    int64_t extra;      // sign-extended from 32 bits
};
bool parse_header(const uint8_t* in, block_header* out);

// The handler record the signature and end blocks use: the standard procedures, made on the spot.
gal_file_handler builtin_handler(int64_t key);

// Reports progress through the document's hook 21.
void report_progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total);

// The document list of the memory manager: documents whose text may be released and read back.
void add_to_document_list(memory_manager* manager, memory_ref doc);

// The bytes of a list; 0 for none.
int64_t list_bytes(memory_ref ref);

// What the document holds in memory for a key whose content is one record or one list (the
// header, text blocks, runs, formats, fonts, areas, highlight pairs, document info and the two
// long lists); -1 for the other keys, which each count apart.
int64_t held_bytes(const galley_rec* doc, int64_t key);

// The read procedure that reads back what a standard write procedure wrote, or null.
gal_file_proc reader_for(gal_file_proc write_proc);

// gal_write_blocks, with `custom` 1 or 0 when the caller knows whether the key's handler in the
// document's current list writes with a procedure of its own, -1 to look it up there.
int64_t write_key_blocks(galley_rec* doc, memory_ref handlers, int custom, const gal_file_handler* handler,
    memory_ref output, int64_t extra, gal_file_proc write_proc, int64_t* position, void* file, void* entry,
    int64_t* size);

// Whether gal_write_key packs the key's data from bytes of the document and the engine globals
// alone (the signature and end blocks, the header, the document info, the engine defaults, the
// character formats, the fonts, the named styles and the areas) or packs nothing for it (a key
// without standard content, the user slots, the lists of highlight pairs, longs, offsets and
// links while they are empty): the keys a run of kept_run_blocks may hold. With the key
// procedures.
bool key_in_kept_run(const galley_rec* doc, int64_t key);
// The blocks gal_write_key's data makes for a run of keys for which key_in_kept_run holds, each written with the extra
// value given for it, one after another as the blocks of the keys written in turn: taken from a
// run of the same keys and extra values written before on this thread whose keys were packed
// from bytes equal to theirs, else packed through `output` (a list of bytes) and kept; without
// an output only a run kept before is answered. `sizes`, unless null,
// gets each key's size as gal_write_key gives it. Null, with nothing packed, when a key of the
// run is left out of the file or depends on more (a save procedure of the program's, a data
// reference). The bytes stay until the next call on the thread. With the key procedures.
const uint8_t* kept_run_blocks(galley_rec* doc, const int64_t* keys, const int64_t* extras, int64_t count,
    memory_ref output, int64_t* sizes, int64_t* byte_count);

} // namespace gal_file_internal
