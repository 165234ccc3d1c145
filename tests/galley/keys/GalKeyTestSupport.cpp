/*
 * Wraps the engine's key and document drivers so that tests can pass plain byte strings instead of
 * memory blocks. Each wrapper allocates its block from the document's own manager, runs the driver
 * and disposes of the block before returning. run_builder packs values in call order into a run
 * that read_key can take, and blocks_of splits a saved file back into its blocks.
 */
#include "galley/keys/GalKeyTestSupport.h"

#include "galley/support/GalleyDocumentCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gal_key_test {

using gal_file_test::bytes_of;
using gal_file_test::new_bytes;

bytes_t write_key(galley_rec* doc, int64_t key, int64_t* extra, int64_t in_extra)
{
    memory_ref output = gal_alloc_memory(doc->globals->manager, 1, 0, 16, true);
    // The writer gets in_extra through this variable and may change it; the caller sees the final
    // value only if it passed extra.
    int64_t value = in_extra;
    int64_t size = 0;
    EXPECT_EQ(gal_write_key(doc, key, output, &value, nullptr, &size), 1);
    if (extra)
        *extra = value;
    bytes_t data = bytes_of(output);
    gal_dispose_memory(output);
    return data;
}

int64_t read_key(galley_rec* doc, int64_t key, const bytes_t& data, int64_t extra, void* extra_record)
{
    memory_ref input = new_bytes(doc->globals->manager, data);
    int64_t length = int64_t(data.size());
    // extra and length are local copies, so what the reader does to them is not passed back. The
    // result is not checked here, which lets a test expect a refusal.
    const int64_t result = gal_read_key(doc, key, input, &extra, extra_record, &length);
    gal_dispose_memory(input);
    return result;
}

bytes_t save(memory_ref doc)
{
    memory_ref out = gal_alloc_memory(gal_get_memory_manager(doc), 1, 0, 256, true);
    // All three steps advance this one position, so each goes on where the one before stopped;
    // their order is the order of the file.
    int64_t position = 0;
    EXPECT_EQ(gal_write_doc(doc, &position, nullptr, 0, gal_memory_write_proc, out, 0), 0);
    EXPECT_EQ(gal_save_doc_parts(doc, gal_memory_write_proc, nullptr, &position, out), 0);
    EXPECT_EQ(gal_write_doc_data(doc, &position, gal_memory_write_proc, out), 0);
    bytes_t file = bytes_of(out);
    gal_dispose_memory(out);
    return file;
}

int64_t load(memory_ref doc, const bytes_t& file)
{
    memory_ref in = new_bytes(gal_get_memory_manager(doc), file);
    int64_t position = 0;
    const int64_t result = gal_read_doc(doc, &position, nullptr, 0, gal_memory_read_proc, in);
    gal_dispose_memory(in);
    // A read that answers success leaves a sound document.
    if (result == 0) {
        EXPECT_GALLEY_DOCUMENT_SOUND(doc);
    }
    return result;
}

run_builder::run_builder(memory_manager* manager) : mBuffer(gal_alloc_memory(manager, 1, 0, 64, true))
{
    gal_unpack_init(&mState, mBuffer, 0);
}

run_builder::~run_builder()
{
    // The buffer stays locked while the run is being built. After end() it must not be unlocked a
    // second time.
    if (!mEnded)
        gal_unlock_memory(mBuffer);
    gal_dispose_memory(mBuffer);
}

run_builder& run_builder::s(int64_t value)
{
    gal_pack_value(&mState, gal_pack_short, value);
    return *this;
}

run_builder& run_builder::l(int64_t value)
{
    gal_pack_value(&mState, gal_pack_long, value);
    return *this;
}

run_builder& run_builder::repeat(int64_t value, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        l(value);
    return *this;
}

run_builder& run_builder::bytes(const bytes_t& data)
{
    gal_pack_bytes(&mState, data.data(), int64_t(data.size()));
    return *this;
}

run_builder& run_builder::text(const std::u16string& units)
{
    gal_pack_text_bytes(&mState, units.data(), int64_t(units.size() * 2));
    return *this;
}

bytes_t run_builder::end()
{
    mEnded = true;
    // The bytes are copied out, so they outlive a temporary builder, whose destructor disposes of
    // the buffer.
    return bytes_of(gal_pack_end(&mState));
}

std::vector<file_block> blocks_of(const bytes_t& file)
{
    std::vector<file_block> blocks;
    size_t at = 0;
    // A block is a header of 20 hex digits, 4 for the key, 8 for the length and 8 for the extra
    // value, then its data. A length of 0000000A puts the next header 30 bytes on; fewer than 20
    // bytes left end the walk.
    while (at + 20 <= file.size()) {
        auto hex = [&](size_t from, size_t count) {
            return std::strtoll(file.substr(at + from, count).c_str(), nullptr, 16);
        };
        int64_t key = hex(0, 4);
        // Keys are signed 16-bit numbers: FFFF reads as 65535 and becomes -1.
        if (key >= 0x8000)
            key -= 0x10000;
        const int64_t length = hex(4, 8);
        const int64_t extra = hex(12, 8);
        blocks.push_back({key, extra, file.substr(at + 20, size_t(length))});
        at += 20 + size_t(length);
    }
    return blocks;
}

} // namespace gal_key_test
