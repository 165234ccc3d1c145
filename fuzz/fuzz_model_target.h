#pragma once

// The entry points of a fuzz target over the program's model: the text engine starts once for
// the run, and each input of at most 1 MB goes to the target's fuzz_one_input (larger ones only
// slow the run down and are skipped). Included by the one source of each such target.
#include "fuzz_model_support.h"

#include <cstddef>
#include <cstdint>

// The largest input a target reads.
inline constexpr std::size_t kFuzzInputLimit = std::size_t{1} << 20;

// Defined by the target: reads one input, and aborts when the program under test misbehaves.
void fuzz_one_input(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_start_engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size <= kFuzzInputLimit)
        fuzz_one_input(data, size);
    return 0;
}
