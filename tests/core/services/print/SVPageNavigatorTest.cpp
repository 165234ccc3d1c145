#include "core/services/print/SVPageNavigator.h"

#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Twelve pages with an inserted page 5A, as a locked script would label them.
const std::vector<std::string> kNavigatorLabels = {"1", "2", "3", "4", "5", "5A", "6", "7", "8", "9", "10", "11"};

int LookUpLabel(const std::string& label) {
    const auto found = std::find(kNavigatorLabels.begin(), kNavigatorLabels.end(), label);
    return found == kNavigatorLabels.end() ? -1 : static_cast<int>(found - kNavigatorLabels.begin());
}

// The labels of the included pages in page order.
std::string IncludedLabels(const SVPageNavigator& navigator) {
    std::string labels;
    for (int page = 0; page < navigator.GetPageCount(); ++page)
        if (navigator.IsPageIncluded(page))
            labels += (labels.empty() ? "" : ",") + kNavigatorLabels[static_cast<std::size_t>(page)];
    return labels;
}

// The pages the walk visits, as labels.
std::string NavigatorWalk(SVPageNavigator& navigator) {
    std::string labels;
    for (navigator.Start(); navigator.HasMore(); navigator.Next())
        labels += (labels.empty() ? "" : ",") + kNavigatorLabels[static_cast<std::size_t>(navigator.GetCurrentPage())];
    return labels;
}

TEST(SVPageNavigator, ReadsPageRangeTexts) {
    const SVScopedProgramStrings strings;
    struct Case {
        std::string range;
        std::string included;
        std::string messageHas; // empty: the text is read without a message
    };
    const Case cases[] = {
        {"", "1,2,3,4,5,5A,6,7,8,9,10,11", ""},
        {"3-5, 9", "3,4,5,9", ""},
        {"2-5,7", "2,3,4,5,7", ""},
        {"10-", "10,11", ""},
        {"-3", "1,2,3", ""},
        {"5-2", "2,3,4,5", ""},
        {"7,3", "3,7", ""},
        {"5A", "5A", ""},
        {"5A-6", "5A,6", ""},
        {"3 - 4", "3,4", ""},
        {",,4,,", "4", ""},
        {"2,x7", "2", "x'"},
        {"2;3", "", ";'"},
        {"4,99", "4", "\"99\""},
        {"12A", "", "\"12A\""},
        {"5a", "", "\"5a\""},
        {"1-12", "", "\"12\""},
        {"3,\xC3\xA9", "3", "\xC3\xA9'"},
        {"3,\xC3", "3", "\xC3'"},
    };
    for (const Case& c : cases) {
        const SVPageNavigator navigator(12, false, c.range, LookUpLabel);
        EXPECT_EQ(IncludedLabels(navigator), c.included) << c.range;
        if (c.messageHas.empty()) {
            EXPECT_EQ(navigator.GetMessage(), "") << c.range;
        } else {
            EXPECT_NE(navigator.GetMessage().find(c.messageHas), std::string::npos)
                << c.range << " gave " << navigator.GetMessage();
            EXPECT_GT(navigator.GetMessage().size(), c.messageHas.size()) << c.range;
        }
    }
}

TEST(SVPageNavigator, ALookupAnswerOutsideThePagesIsNoPage) {
    const SVScopedProgramStrings strings;
    // A lookup that answers the page count (or anything else past the pages) for a label it does
    // not know names no page: the reading stops there and no flag past the pages is touched.
    for (const int answer : {12, 13, -2, 1 << 30}) {
        const SVPageNavigator navigator(12, false, "2,9Z-", [answer](const std::string& label) {
            return label == "2" ? 1 : answer;
        });
        EXPECT_EQ(IncludedLabels(navigator), "2") << answer;
        EXPECT_NE(navigator.GetMessage().find("\"9Z\""), std::string::npos) << answer;
        EXPECT_EQ(navigator.CountIncluded(), 1) << answer;
    }
}

TEST(SVPageNavigator, WalksTheIncludedPagesInEitherDirection) {
    struct Case {
        std::string range;
        bool reverse;
        std::string walk;
        int included;
    };
    const Case cases[] = {
        {"2,5,7", false, "2,5,7", 3}, {"2,5,7", true, "7,5,2", 3}, {"1", false, "1", 1},
        {"11", true, "11", 1},        {"", true, "11,10,9,8,7,6,5A,5,4,3,2,1", 12},
        {"x", false, "", 0},          {"1,11", true, "11,1", 2},
    };
    for (const Case& c : cases) {
        SVPageNavigator navigator(12, c.reverse, c.range, LookUpLabel);
        EXPECT_EQ(navigator.CountIncluded(), c.included) << c.range;
        EXPECT_EQ(NavigatorWalk(navigator), c.walk) << c.range << (c.reverse ? " backwards" : "");
    }
}

TEST(SVPageNavigator, NoPagesMeansNothingToWalk) {
    for (const int count : {0, -3}) {
        SVPageNavigator navigator(count, false, "1-3", LookUpLabel);
        EXPECT_FALSE(navigator.HasMore());
        EXPECT_EQ(navigator.GetCurrentPage(), -1);
        EXPECT_EQ(navigator.CountIncluded(), 0);
        navigator.Next();
        EXPECT_EQ(navigator.GetCurrentPage(), -1);
    }
}

TEST(SVPageNavigator, PageFlagOperations) {
    SVPageNavigator navigator(8, false, "", LookUpLabel);
    auto flags = [&navigator] {
        std::string out;
        for (int page = 0; page < navigator.GetPageCount(); ++page)
            out += navigator.IsPageIncluded(page) ? '0' : '1';
        return out;
    };
    navigator.ExcludePages(5, 2);
    EXPECT_EQ(flags(), "00111100");
    navigator.IncludePages(2, 5);
    EXPECT_EQ(flags(), "00000000");
    navigator.ExcludePages(3, 3);
    EXPECT_EQ(flags(), "00010000");
    navigator.ExcludePage(3);
    EXPECT_EQ(flags(), "00010000");
    navigator.IncludePage(0);
    EXPECT_EQ(flags(), "00010000");
    navigator.ExcludePages(0, 7);
    navigator.IncludePages(3, 4);
    EXPECT_EQ(flags(), "11100111");

    // Indexes outside the pages: nothing past the flags is written or read.
    navigator.IncludePage(-1);
    navigator.IncludePage(8);
    navigator.IncludePage(1 << 30);
    EXPECT_EQ(flags(), "11100111");
    EXPECT_FALSE(navigator.IsPageIncluded(-1));
    EXPECT_FALSE(navigator.IsPageIncluded(8));
    navigator.IncludePages(6, 100);
    EXPECT_EQ(flags(), "11100100");
    navigator.ExcludePages(-100, 3);
    EXPECT_EQ(flags(), "11110100");
    navigator.IncludePages(8, 20);
    navigator.IncludePages(-9, -1);
    EXPECT_EQ(flags(), "11110100");
    EXPECT_EQ(navigator.CountIncluded(), 3);
}

} // namespace
