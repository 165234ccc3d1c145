/*
 * Checks how a print record turns into two whole-point rectangles: the paper at the origin and the
 * page inside it by the margins. One helper refreshes a pair of rectangles that hold junk, so a
 * test only prepares a record and compares numbers. The records get their paper from a page
 * format, from a paper alone, from a session on a PDF printer, or from nothing.
 */
#include "platform/print/SCPrintAreaImp.h"

#include "platform/print/SCPrintRecord.h"
#include "support/scoped/SVTempFolder.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include <ostream>

// Lets a failed comparison print the four numbers of a rectangle. GoogleTest looks the function up
// through the argument's type, so it stays outside the anonymous namespace below.
template <class T>
void PrintTo(const SVGenericRect<T>& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

namespace {

struct Rects {
    SVGenericRect<int> paper;
    SVGenericRect<int> page;
};

Rects Refresh(SCPrintRecord& record) {
    // Stale values in the outputs must not survive a refresh.
    Rects rects{{1, 2, 3, 4}, {5, 6, 7, 8}};
    // The object lives for this call only, so nothing but the record can carry over from one
    // refresh to the next.
    SCPrintAreaImp(record).Refresh(rects.paper, rects.page);
    return rects;
}

struct FormatCase {
    const char* name;
    QPageLayout format;
    SVGenericRect<int> paper;
    SVGenericRect<int> page;
};

} // namespace

TEST(SCPrintAreaImp, PaperAtTheOriginAndThePageInsideItFromThePageFormat) {
    // The order is left, top, right, bottom. With four different values a swapped side shows up:
    // A4 gives 595 - 10 - 30 = 555 wide and 842 - 20 - 40 = 782 high, and in landscape the margins
    // stay with their sides, 842 - 40 = 802 by 595 - 60 = 535.
    const QMarginsF uneven(10, 20, 30, 40);
    const FormatCase cases[] = {
        {"letter", SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Letter)), {0, 0, 612, 792}, {18, 18, 576, 756}},
        // A4 is 595.28 x 841.89 points: edges are rounded, so the page keeps to its margins.
        {"a4 uneven margins", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, uneven, QPageLayout::Point),
         {0, 0, 595, 842}, {10, 20, 555, 782}},
        {"a4 landscape", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, uneven, QPageLayout::Point),
         {0, 0, 842, 595}, {10, 20, 802, 535}},
        {"custom narrow", QPageLayout(QPageSize(QSizeF(200.4, 300.6), QPageSize::Point, {}, QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Point),
         {0, 0, 200, 301}, {0, 0, 200, 301}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        SCPrintRecord record;
        record.SetPageFormat(c.format);
        const Rects rects = Refresh(record);
        EXPECT_EQ(rects.paper, c.paper);
        EXPECT_EQ(rects.page, c.page);
    }
}

TEST(SCPrintAreaImp, EachRefreshReadsTheRecordAfresh) {
    SCPrintRecord record;
    record.SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Letter)));
    // This refresh comes before the changes, so a result kept from it would show in the checks
    // below.
    ASSERT_EQ(Refresh(record).paper, (SVGenericRect<int>{0, 0, 612, 792}));
    // A new paper replaces the page format, whose rectangles the record has not computed yet.
    record.SetPaper(QPageSize(QPageSize::Legal));
    const Rects legal = Refresh(record);
    EXPECT_EQ(legal.paper, (SVGenericRect<int>{0, 0, 612, 1008}));
    // The 18 point margins stay with the new paper: 612 - 36 = 576 and 1008 - 36 = 972.
    EXPECT_EQ(legal.page, (SVGenericRect<int>{18, 18, 576, 972}));
    // A page format that is not usable gives no paper, not the rectangles of the one before.
    record.SetPageFormat(QPageLayout());
    const Rects unusable = Refresh(record);
    EXPECT_EQ(unusable.paper, SVGenericRect<int>());
    EXPECT_EQ(unusable.page, SVGenericRect<int>());
}

TEST(SCPrintAreaImp, WithoutAPageFormatThePaperGivesTheUsualMarginsAndNothingGivesNothing) {
    SCPrintRecord empty;
    const Rects none = Refresh(empty);
    EXPECT_EQ(none.paper, SVGenericRect<int>());
    EXPECT_EQ(none.page, SVGenericRect<int>());

    SCPrintRecord paperOnly;
    paperOnly.SetPaper(QPageSize(QPageSize::A5));
    const Rects a5 = Refresh(paperOnly);
    EXPECT_EQ(a5.paper, (SVGenericRect<int>{0, 0, 420, 595}));
    // A paper alone is enough for a page with 18 points off each side: 420 - 36 = 384 and 595 - 36
    // = 559.
    EXPECT_EQ(a5.page, (SVGenericRect<int>{18, 18, 384, 559}));
    // Reading the paper does not make the record a page format.
    EXPECT_FALSE(paperOnly.GetPageFormat().has_value());
}

TEST(SCPrintAreaImp, ReadsTheRectanglesOfARecordPreparedByASession) {
    const SVTempFolder folder;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(folder.File("out.pdf")));
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(36, 24, 12, 6),
                                       QPageLayout::Point));
    SCPrintRecord record;
    // The printer moves into the session, so its layout has to be set before this line.
    SCPrintSessionScope session(record, std::move(printer));
    ASSERT_EQ(session.GetStatus(), 0);
    const Rects rects = Refresh(record);
    EXPECT_EQ(rects.paper, (SVGenericRect<int>{0, 0, 595, 420}));
    // 595 - 36 - 12 = 547 wide and 420 - 24 - 6 = 390 high.
    EXPECT_EQ(rects.page, (SVGenericRect<int>{36, 24, 547, 390}));
}
