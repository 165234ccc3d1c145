#pragma once

#include <cstdint>

// The 64-bit hash the measure cache keys a record's bytes and version by. A record holds both
// columns' scraps, some kilobytes, and is hashed whenever it is written sized or read without a
// kept copy, so the bytes go in 32 at a time into four lanes, each lane taking one multiply for
// eight bytes. Every byte reaches the result, as do the count and the version; never 0.
class SVDualDialogueRecordHash {
public:
    SVDualDialogueRecordHash() = delete;

    // Where the processor has 256-bit vectors the four lanes take each 32 bytes in one step; the
    // result is the one Plain gives.
    static std::uint64_t Of(const unsigned char* bytes, std::int64_t size, std::int64_t version);
    // The same hash with the lanes worked one after another, on any processor.
    static std::uint64_t Plain(const unsigned char* bytes, std::int64_t size, std::int64_t version);
};
