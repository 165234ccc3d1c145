/*
 * Builds the three id tables during static initialization, so initializers in other translation
 * units must not count on them; MakeTable pairs each index with its set name.
 */
#include "core/strings/SVStringID.h"

namespace {

template <std::size_t N>
std::array<SVStringID, N> MakeTable(const char* setName) {
    std::array<SVStringID, N> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = SVStringID(setName, static_cast<int>(i));
    return table;
}

} // namespace

namespace sv::strings {

const std::array<SVStringID, 568> kScrivora = MakeTable<568>(kScrivoraSet);
const std::array<SVStringID, 447> kAdditional = MakeTable<447>(kAdditionalSet);
const std::array<SVStringID, 116> kCore = MakeTable<116>(kCoreSet);

} // namespace sv::strings
