#pragma once

#include "galley/records/gal_engine.h"

#include <string>
#include <vector>

// Building and reading keyed files in tests: byte strings, blocks, memory files and key
// procedures that record what the drivers hand them.
namespace gal_file_test {

using bytes_t = std::string;

bytes_t bytes_of(memory_ref ref);
memory_ref new_bytes(memory_manager* manager, const bytes_t& bytes);

// A block: its 20-character header and its data.
bytes_t block(int64_t key, int64_t extra, const bytes_t& data);
bytes_t block_with_length(int64_t key, int64_t length, int64_t extra, const bytes_t& data);
// The signature block, the end block, and a packed run holding one long.
bytes_t signature();
bytes_t end_block();
bytes_t long_run(int64_t value);

// What a recording key read procedure was handed, block by block.
struct read_entry {
    galley_rec* doc;
    int64_t key;
    int64_t extra;
    bytes_t data;
    gal_file_range range;   // the extra record of a key-2 read of a document with its text in the file
};

// Key procedures over one log that the fixture sets for the extent of a test.
struct key_log {
    std::vector<read_entry> reads;
    std::vector<std::pair<int64_t, int64_t>> writes;   // key and extra value of every call
    std::vector<void*> entries;                        // the entry pointers the writer was given
    std::vector<std::pair<int64_t, int64_t>> progress; // done and total of every report
    int64_t raise_on_key = -100;                       // a read of this key raises `raise_code`
    int64_t raise_code = 0;
    int64_t keep_error = -1;                           // the error filter keeps this one code
    int blocks_per_call = 1;                           // blocks the multi-block writer writes
};
void set_log(key_log* log);

// Records the block and answers done; raises when the log asks for it.
int64_t record_read(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* length);
// Packs one long (100 x key + extra) and answers done.
int64_t pack_write(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size);
// Packs one block per call until the log's blocks_per_call are written, then answers done.
int64_t multi_write(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size);
// The error filter of key 22: clears every code except the log's keep_error.
int64_t filter_errors(galley_rec* doc, int64_t key, memory_ref data, int64_t* error, void* extra_record,
    int64_t* length);
// Hook 21: records (done, total).
void record_progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total);

} // namespace gal_file_test
