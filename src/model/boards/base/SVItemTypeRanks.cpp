/*
 * Fills a table with a slot for each of the 256 values a one-byte type can hold, so a lookup needs
 * no range check.
 */
#include "model/boards/base/SVItemTypeRanks.h"

SVItemTypeRanks::SVItemTypeRanks(const std::vector<SVItemType>& order)
{
    mRanks.fill(kUnranked);
    std::int64_t position = 0;
    for (const SVItemType type : order) {
        ++position;
        std::int64_t& rank = mRanks[static_cast<std::uint8_t>(type)];
        // A repeat still uses up a position: {Beat, Beat, Scene} ranks Beat 1 and Scene 3.
        if (rank == kUnranked)
            rank = position;
    }
}

void SVItemTypeRanks::RankWith(SVItemType type, SVItemType layer)
{
    mRanks[static_cast<std::uint8_t>(type)] = GetRank(layer);
}
