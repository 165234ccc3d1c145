// Reads arbitrary bytes as a text-engine file into a fresh document and disposes of it: the reader
// must answer with a result whatever the bytes, within them and leaving nothing behind.

#include "galley_fuzz_engine.h"

#include <cstddef>
#include <cstdint>

namespace {

void read_once(const uint8_t* data, size_t size)
{
    galley_fuzz_engine& engine = galley_fuzz_engine::get();
    memory_ref file = gal_new_memory_from(&engine.manager, data, 1, int64_t(size));
    memory_ref doc = gal_new(&engine.globals, gal_shared_port, nullptr, nullptr, nullptr, 0);
    int64_t position = 0;
    gal_read_doc(doc, &position, nullptr, 0, gal_memory_read_proc, file);
    gal_dispose(doc);
    gal_dispose_memory(file);
}

} // namespace

// The engine is made, and a document made and read once, before the first input: what fontconfig
// keeps from its first lookups is not a leak of any input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    read_once(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    read_once(data, size);
    return 0;
}
