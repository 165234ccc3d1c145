#pragma once

#include "galley/container/GalFileTestSupport.h"
#include "galley/records/gal_engine.h"

#include <string>
#include <vector>

// Writing and reading single keys and whole documents in tests, and building packed runs value
// by value for blocks of older layouts.
namespace gal_key_test {

using gal_file_test::bytes_t;

// The data gal_write_key packs for a key, with its extra value.
bytes_t write_key(galley_rec* doc, int64_t key, int64_t* extra = nullptr, int64_t in_extra = 0);
// Hands the data to gal_read_key with the extra value; answers its result.
int64_t read_key(galley_rec* doc, int64_t key, const bytes_t& data, int64_t extra, void* extra_record = nullptr);

// A whole document saved through the drivers (its objects and the end block included), and read
// back.
bytes_t save(memory_ref doc);
int64_t load(memory_ref doc, const bytes_t& file);

// A packed run built with the engine's packer.
class run_builder {
public:
    explicit run_builder(memory_manager* manager);
    ~run_builder();
    run_builder(const run_builder&) = delete;
    run_builder& operator=(const run_builder&) = delete;

    run_builder& s(int64_t value);
    run_builder& l(int64_t value);
    run_builder& repeat(int64_t value, int64_t count);
    run_builder& bytes(const bytes_t& data);
    // 16-bit text with the writer's byte-order mark.
    run_builder& text(const std::u16string& units);
    // The run, ended; the builder is spent.
    bytes_t end();

private:
    memory_ref mBuffer;
    gal_pack_state mState{};
    bool mEnded = false;
};

// The blocks of a file by key: {key, extra, data} in file order.
struct file_block {
    int64_t key;
    int64_t extra;
    bytes_t data;
};
std::vector<file_block> blocks_of(const bytes_t& file);

} // namespace gal_key_test
