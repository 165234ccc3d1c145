#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/pages/PagesTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

TEST(SVPaperTest, TheTableListsLetterThenA4)
{
    const auto& table = SVPaper::GetTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (SVPaper{"US Letter", 8.5, 11.0}));
    EXPECT_EQ(table[1], (SVPaper{"A4", 8.26, 11.69}));
}

TEST(SVPaperTest, TheDefaultPaperIsTheKnownPaperWithinSevenPointsOfThePrinters)
{
    struct Case {
        std::optional<SVGenericDimension<double>> printer;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, "US Letter"},                       // no default printer
        {SVGenericDimension<double>{595, 842}, "A4"},      // A4 in points
        {SVGenericDimension<double>{588, 849}, "A4"},      // 7 points off each way
        {SVGenericDimension<double>{587, 842}, "US Letter"}, // 8 points off: no match
        {SVGenericDimension<double>{612, 792}, "US Letter"},
        {SVGenericDimension<double>{1000, 1400}, "US Letter"}, // nothing near: the first row
    };
    for (const Case& c : cases) {
        const pagestest::ScopedPrinter printer(c.printer);
        EXPECT_EQ(SVPaper::GetDefault().name, c.expected)
            << (c.printer ? c.printer->width : -1) << " x " << (c.printer ? c.printer->height : -1);
    }
    // Without any print factory there is no printer either.
    EXPECT_EQ(SVPaper::GetDefault().name, "US Letter");
}
