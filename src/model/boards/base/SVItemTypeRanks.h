#pragma once

#include "model/boards/base/SVItemType.h"

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// The drawing order of a board's item types: each type's rank (1-based; a lower rank is nearer the
// front). Types of one rank share a layer. Every type has a rank: a type the order does not name
// ranks after all named ones, so that the order stays a strict weak order whatever reaches the
// board.
class SVItemTypeRanks {
public:
    static constexpr std::int64_t kUnranked = INT64_MAX;

    // The position of each type in the order, counted from 1; a type named twice keeps its first.
    SVItemTypeRanks(const std::vector<SVItemType>& order = {SVItemType::Item});

    // The type joins the layer of another (a type the order names).
    void RankWith(SVItemType type, SVItemType layer);
    std::int64_t GetRank(SVItemType type) const { return mRanks[static_cast<std::uint8_t>(type)]; }
    bool IsRanked(SVItemType type) const { return GetRank(type) != kUnranked; }

    // The comparator of a board's item map: it keeps its own copy of the ranks.
    class Less {
    public:
        explicit Less(const SVItemTypeRanks& ranks) : mRanks(std::make_shared<const SVItemTypeRanks>(ranks)) {}
        bool operator()(SVItemType a, SVItemType b) const { return mRanks->GetRank(a) < mRanks->GetRank(b); }

    private:
        std::shared_ptr<const SVItemTypeRanks> mRanks;
    };

private:
    std::array<std::int64_t, 256> mRanks;
};
