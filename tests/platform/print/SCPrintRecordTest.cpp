#include "platform/print/SCPrintRecord.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(SCPrintRecord, RectanglesAreZeroUntilAPageFormatIsPrepared) {
    SCPrintRecord record;
    EXPECT_EQ(record.GetPageRect(), QRectF());
    EXPECT_EQ(record.GetPaperRect(), QRectF());
    int first = 0, last = 0, copies = 0;
    EXPECT_FALSE(record.GetPageRange(first, last, copies));
    {
        SCPrintSessionScope session(record);
        EXPECT_TRUE(record.HasSession());
        EXPECT_EQ(record.GetPageRect(), QRectF(0, 0, 576, 756));
        EXPECT_EQ(record.GetPaperRect(), QRectF(-18, -18, 612, 792));
        record.SetPageRange(2, 5, 3);
    }
    EXPECT_FALSE(record.HasSession());
    ASSERT_TRUE(record.GetPageFormat().has_value());
    ASSERT_TRUE(record.GetPageRange(first, last, copies));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(copies, 3);
}

TEST(SCPrintRecord, APaperReplacesAnExistingPageFormatOnly) {
    SCPrintRecord record;
    record.SetPaper(QPageSize(QPageSize::A4));
    EXPECT_FALSE(record.GetPageFormat().has_value());
    record.Prepare();
    EXPECT_EQ(record.GetPageFormat()->pageSize().id(), QPageSize::A4);
    record.SetPaper(QPageSize(QPageSize::Legal));
    EXPECT_EQ(record.GetPageFormat()->pageSize().id(), QPageSize::Legal);
    ASSERT_TRUE(record.RefreshRects());
    EXPECT_EQ(record.GetPaperRect().size(), QSizeF(612, 1008));
}

TEST(SCPrintRecord, PapersByNameAndBySizeInPoints) {
    ASSERT_TRUE(PaperByName("a4").has_value());
    EXPECT_EQ(PaperByName("A4")->id(), QPageSize::A4);
    EXPECT_EQ(PaperByName("Letter")->id(), QPageSize::Letter);
    EXPECT_FALSE(PaperByName("Napkin").has_value());
    EXPECT_EQ(PaperBySize(612, 792)->id(), QPageSize::Letter);
    EXPECT_EQ(PaperBySize(595.3, 841.9)->id(), QPageSize::A4);
    const auto custom = PaperBySize(400, 500);
    ASSERT_TRUE(custom.has_value());
    EXPECT_EQ(custom->id(), QPageSize::Custom);
    EXPECT_EQ(custom->sizePoints(), QSize(400, 500));
    EXPECT_FALSE(PaperBySize(0, 500).has_value());
}
