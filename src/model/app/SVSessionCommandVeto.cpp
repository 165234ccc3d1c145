/*
 * Answers whether a command id stands in one of three fixed lists, each query a binary search over
 * constant data with no state. The checks at compile time guard what the search relies on, so a
 * misplaced id stops the build.
 */
#include "model/app/SVSessionCommandVeto.h"

#include <algorithm>
#include <array>

namespace sv::session_veto {
namespace {

// Sorted, so that a look-up is a binary search over constant data.
constexpr std::array kEveryWriter{
    -99,   7,     1103,  1201,  1203,  1204,  1205,  1206,  1301,  1313,  1421,  1423,
    1449,  1453,  1454,  1455,  1456,  1457,  1458,  1459,  1460,  1461,  1462,  1463,
    1464,  1471,  1703,  1705,  1707,  1708,  1709,  2202,  2204,  2300,  2302,  2303,
    2450,  2451,  2500,  2501,  2502,  2503,  2504,  2505,  2506,  2507,  7103,  32879,
    32931, 50304, 50305, 50306, 50307, 50308, 50309, kCommandHtBy, kCommandHtNo,
};
// 1471 is in the first list as well; each list is searched on its own, so the overlap changes no
// answer.
constexpr std::array kGuests{1211, 1308, 1440, 1471, 1701, 2405};
constexpr std::array kFrontTextDisplay{1400};

static_assert(kEveryWriter.size() == 57);
// The search needs ascending order, which is why kCommandHtBy (0x48744279) stands before
// kCommandHtNo (0x48744E6F).
static_assert(std::is_sorted(kEveryWriter.begin(), kEveryWriter.end()));
static_assert(std::adjacent_find(kEveryWriter.begin(), kEveryWriter.end()) == kEveryWriter.end());
static_assert(std::is_sorted(kGuests.begin(), kGuests.end()));

template <std::size_t N>
bool Contains(const std::array<int, N>& ids, int commandID) {
    return std::binary_search(ids.begin(), ids.end(), commandID);
}

} // namespace

bool IsVetoedForEveryWriter(int commandID) { return Contains(kEveryWriter, commandID); }

bool IsVetoedForGuests(int commandID) { return Contains(kGuests, commandID); }

bool NeedsFrontTextDisplay(int commandID) { return Contains(kFrontTextDisplay, commandID); }

} // namespace sv::session_veto
