#include "model/spelling/data/SVSpellCheckDocData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = SVGenericRange<int>;

std::vector<Range> RangesOf(const SVSpellCheckDocData& data) {
    return {data.GetIgnoredRanges().begin(), data.GetIgnoredRanges().end()};
}

} // namespace

TEST(SVSpellCheckDocData, KeepsRangesInStartOrderWithoutExactDuplicates) {
    SVSpellCheckDocData data;
    EXPECT_TRUE(data.GetIgnoredRanges().GetFlag());
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetDocumentTag(), 0);

    EXPECT_TRUE(data.AddIgnoredRange({20, 25}));
    EXPECT_TRUE(data.AddIgnoredRange({2, 9}));
    EXPECT_TRUE(data.AddIgnoredRange({2, 4}));
    EXPECT_FALSE(data.AddIgnoredRange({2, 9}));
    EXPECT_EQ(RangesOf(data), (std::vector<Range>{{2, 9}, {2, 4}, {20, 25}}));

    // Replacing sorts by start and keeps the order of equal starts.
    data.SetIgnoredRanges({{7, 8}, {1, 3}, {7, 9}, {0, 1}});
    EXPECT_EQ(RangesOf(data), (std::vector<Range>{{0, 1}, {1, 3}, {7, 8}, {7, 9}}));

    data.GetIgnoredWords().insert("zed");
    data.GetIgnoredWords().insert("Alpha");
    data.GetIgnoredWords().insert("zed");
    EXPECT_EQ(std::vector<std::string>(data.GetIgnoredWords().begin(), data.GetIgnoredWords().end()),
              (std::vector<std::string>{"Alpha", "zed"}));

    SVSpellCheckDocData copy = data;
    EXPECT_EQ(copy, data);
    data.Clear();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_FALSE(copy == data);
}
