/*
 * Checks which paper, printable and page rectangles come out for a given print factory, and when
 * Letter values or an exception take their place. Each test installs its factory, or none, through
 * a PrintFactoryTestScope before the first query, because the rectangles sit in a cache shared by
 * every SVPrintAreaInfo. A value set or forgotten through one instance is therefore seen by the
 * next, even when both are temporaries.
 */
#include "core/services/print/SVPrintAreaInfo.h"

#include "core/kernel/SVException.h"
#include "core/services/print/SVPrintFactory.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"

#include <gtest/gtest.h>

namespace {

using Rect = SVGenericRect<int>;

TEST(SVPrintAreaInfoTest, NoFactoryMeansLetterAndNoDefaultPrinter)
{
    const PrintFactoryTestScope scope(nullptr);
    const SVPrintAreaInfo info;
    EXPECT_EQ(info.GetPaperRect(), Rect(0, 0, 612, 792));
    // The Letter fallback has a margin of 9 on each side: 612 - 18 = 594 and 792 - 18 = 774.
    EXPECT_EQ(info.GetPrintableRect(), Rect(9, 9, 594, 774));
    EXPECT_EQ(info.GetPageRect(), Rect(9, 9, 594, 774));
    EXPECT_THROW(info.GetPaperSize(), SVNoDefaultPrinterException);
}

TEST(SVPrintAreaInfoTest, PapersNarrowerThanFourInchesFallBackToLetter)
{
    struct Case {
        Rect paper;
        Rect page;
        Rect wantPaper;
        Rect wantPrintable;
        Rect wantPage;
    };
    // The limit is 4 * 72 = 288 points of width: 287 falls back, 288 is kept. A kept paper gets a
    // printable margin of 8, so 288 by 500 gives 272 by 484. The fallback replaces the factory's
    // page rectangle too.
    const Case cases[] = {
        {{0, 0, 287, 500}, {5, 5, 270, 480}, {0, 0, 612, 792}, {9, 9, 594, 774}, {9, 9, 594, 774}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 612, 792}, {9, 9, 594, 774}, {9, 9, 594, 774}},
        {{0, 0, 288, 500}, {5, 5, 270, 480}, {0, 0, 288, 500}, {8, 8, 272, 484}, {5, 5, 270, 480}},
        {{0, 0, 595, 842}, {18, 18, 559, 806}, {0, 0, 595, 842}, {8, 8, 579, 826}, {18, 18, 559, 806}},
    };
    for (const Case& c : cases) {
        auto factory = std::make_unique<FakePrintFactory>();
        factory->paperRect = c.paper;
        factory->pageRect = c.page;
        const PrintFactoryTestScope scope(std::move(factory));
        const SVPrintAreaInfo info;
        EXPECT_EQ(info.GetPaperRect(), c.wantPaper) << c.paper.width;
        EXPECT_EQ(info.GetPrintableRect(), c.wantPrintable) << c.paper.width;
        EXPECT_EQ(info.GetPageRect(), c.wantPage) << c.paper.width;
    }
}

TEST(SVPrintAreaInfoTest, TheCacheIsSharedAndReadOnceUntilForgotten)
{
    auto owned = std::make_unique<FakePrintFactory>();
    // The scope takes ownership below, so this raw pointer is what still reaches the refresh
    // counter; it must not be used after the scope ends.
    FakePrintFactory* factory = owned.get();
    factory->paperRect = {0, 0, 612, 1008};
    const PrintFactoryTestScope scope(std::move(owned));

    // A paper set before the first query gives way to the platform's paper.
    SVPrintAreaInfo().SetPaperRect({0, 0, 400, 400});
    EXPECT_EQ(SVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 612, 1008));
    EXPECT_EQ(factory->refreshes, 1);

    // Afterwards it replaces paper and printable for every instance; the page stays.
    const Rect pageBefore = SVPrintAreaInfo().GetPageRect();
    SVPrintAreaInfo().SetPaperRect({0, 0, 842, 595});
    SVPrintAreaInfo other;
    EXPECT_EQ(other.GetPaperRect(), Rect(0, 0, 842, 595));
    EXPECT_EQ(other.GetPrintableRect(), Rect(8, 8, 826, 579));
    EXPECT_EQ(other.GetPageRect(), pageBefore);
    EXPECT_EQ(factory->refreshes, 1);

    // Forgetting clears the shared cache, not just this instance, so the next query refreshes a
    // second time.
    other.ForgetPaperRect();
    EXPECT_EQ(SVPrintAreaInfo().GetPaperRect(), Rect(0, 0, 612, 1008));
    EXPECT_EQ(factory->refreshes, 2);
}

TEST(SVPrintAreaInfoTest, ThePrinterPaperComesInWholePointsOrAsNoDefaultPrinter)
{
    struct Case {
        SVGenericDimension<double> paper;
        SVGenericDimension<int> want;
    };
    // Sizes round to the nearest point, so 841.8898 becomes 842. Negative sizes become 0 and huge
    // ones stop at the largest int.
    const Case cases[] = {
        {{595.2756, 841.8898}, {595, 842}},
        {{612.0, 792.0}, {612, 792}},
        {{-3.0, 1e300}, {0, 2147483647}},
    };
    for (const Case& c : cases) {
        auto factory = std::make_unique<FakePrintFactory>();
        factory->printerPaper = c.paper;
        const PrintFactoryTestScope scope(std::move(factory));
        EXPECT_EQ(SVPrintAreaInfo().GetPaperSize(), c.want) << c.paper.width;
    }

    auto factory = std::make_unique<FakePrintFactory>();
    factory->hasPrinter = false;
    const PrintFactoryTestScope scope(std::move(factory));
    EXPECT_THROW(SVPrintAreaInfo().GetPaperSize(), SVNoDefaultPrinterException);
}

} // namespace
