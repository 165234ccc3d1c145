#pragma once

#include "galley/records/gal_engine.h"

// gal_write_doc through a procedure that writes each transfer whole or answers an error, and
// takes a plain buffer as it takes a memory buffer: the blocks of a run of keys whose data comes
// from a document written before on the thread reach it in one transfer instead of a header and
// a data transfer for each block.
int64_t gal_write_doc_whole(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value);
// gal_write_doc_data through such a procedure: the end block, alike for documents of one version
// and kind, is taken from one written before.
int64_t gal_write_doc_data_whole(memory_ref doc, int64_t* position, gal_file_proc write_proc, void* file);
