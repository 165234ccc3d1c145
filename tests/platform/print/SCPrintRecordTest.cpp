/*
 * Follows a print record from its paper to written pages. Preparing it with a session fills in a
 * missing page format and settings and computes the rectangles; document and page scopes then work
 * on that session, nested in this order. Failures come back as status codes, with 0 for success.
 * Output goes to PDF files in temporary folders, where pages can be counted.
 */
#include "platform/print/SCPrintRecord.h"

#include "support/scoped/SVTempFolder.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace sv::platform;

namespace {

// A printer whose output is a PDF file in the folder.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    return printer;
}

// Counts the "/MediaBox" entries in the raw bytes, which works as long as each page has its own
// and they are not compressed. A file that cannot be opened gives -1, which differs from a file
// without pages.
int CountPages(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(file.readAll().count("/MediaBox"));
}

} // namespace

TEST(SCPrintRecord, RectanglesAreZeroUntilASessionPreparesThePageFormat) {
    const SVTempFolder folder;
    SCPrintRecord record;
    EXPECT_EQ(record.GetPageRect(), QRectF());
    EXPECT_EQ(record.GetPaperRect(), QRectF());
    int first = 0, last = 0, copies = 0;
    EXPECT_FALSE(record.GetPageRange(first, last, copies));
    record.SetPaper(QPageSize(QPageSize::Letter));
    {
        SCPrintSessionScope session(record, PdfPrinter(folder.File("out.pdf")));
        EXPECT_EQ(session.GetStatus(), 0);
        EXPECT_TRUE(record.HasSession());
        EXPECT_TRUE(record.GetSession()->GetPrinter().outputFileName().endsWith("out.pdf"));
        EXPECT_EQ(record.GetPageRect(), QRectF(0, 0, 576, 756));
        // The origin is the corner of the page area, so the paper starts at -18, -18. The page is
        // 612 - 36 = 576 by 792 - 36 = 756.
        EXPECT_EQ(record.GetPaperRect(), QRectF(-18, -18, 612, 792));
        record.SetPageRange(2, 5, 3);
    }
    EXPECT_FALSE(record.HasSession());
    // Only the session goes away with its scope; the page format and the range set during it stay
    // in the record.
    ASSERT_TRUE(record.GetPageFormat().has_value());
    EXPECT_EQ(record.GetPageFormat()->pageSize().id(), QPageSize::Letter);
    ASSERT_TRUE(record.GetPageRange(first, last, copies));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(copies, 3);
}

TEST(SCPrintRecord, WithoutAPaperThePrintersOwnPageFormatAndSettingsAreTaken) {
    const SVTempFolder folder;
    auto printer = PdfPrinter(folder.File("out.pdf"));
    // The layout and the copy count are set while the printer is still at hand; the session takes
    // it over below.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36),
                                       QPageLayout::Point));
    printer->setCopyCount(2);
    SCPrintRecord record;
    SCPrintSessionScope session(record, std::move(printer));
    ASSERT_EQ(session.GetStatus(), 0);
    EXPECT_EQ(record.GetPageFormat()->pageSize().id(), QPageSize::A5);
    EXPECT_EQ(record.GetPageFormat()->orientation(), QPageLayout::Landscape);
    // The whole document is the range from 1 to kAllPages, and the copy count is the printer's own
    // 2.
    EXPECT_EQ(record.GetPrintSettings(), (SCPrintSettings{1, SCPrintSettings::kAllPages, 2}));
    EXPECT_EQ(record.GetPaperRect().topLeft(), QPointF(-36, -36));
}

TEST(SCPrintRecord, APaperReplacesAnExistingPageFormatOnly) {
    const SVTempFolder folder;
    SCPrintRecord record;
    record.SetPaper(QPageSize(QPageSize::A4));
    // A paper set on a record without a page format is only kept; Prepare makes the format from
    // it.
    EXPECT_FALSE(record.GetPageFormat().has_value());
    ASSERT_EQ(record.Prepare(std::make_shared<SCPrintSession>(PdfPrinter(folder.File("a.pdf")))), 0);
    EXPECT_EQ(record.GetPageFormat()->pageSize().id(), QPageSize::A4);
    EXPECT_EQ(record.GetPaperRect().size(), QSizeF(595, 842));
    record.SetPaper(QPageSize(QPageSize::Legal));
    EXPECT_EQ(record.GetPageFormat()->pageSize().id(), QPageSize::Legal);
    // SetPaper changes the page format at once, but the rectangles follow only when they are
    // computed again.
    ASSERT_EQ(record.RefreshRects(), 0);
    EXPECT_EQ(record.GetPaperRect().size(), QSizeF(612, 1008));
    // A custom paper keeps its size to the fraction of a point.
    record.SetPaper(*PaperBySize(400.5, 600.25));
    ASSERT_EQ(record.RefreshRects(), 0);
    EXPECT_EQ(record.GetPaperRect().size(), QSizeF(400.5, 600.25));
    // The margins come off without rounding: 400.5 - 36 = 364.5 and 600.25 - 36 = 564.25.
    EXPECT_EQ(record.GetPageRect().size(), QSizeF(364.5, 564.25));
}

TEST(SCPrintRecord, AFailedPageFormatIsNotHiddenByValidSettings) {
    const SVTempFolder folder;
    SCPrintRecord record;
    // The first session leaves valid settings and rectangles, so the failure below is due to the
    // page format alone.
    ASSERT_EQ(record.Prepare(std::make_shared<SCPrintSession>(PdfPrinter(folder.File("a.pdf")))), 0);
    ASSERT_TRUE(record.GetPrintSettings().has_value());
    const QRectF page = record.GetPageRect();
    record.SetPageFormat(QPageLayout()); // no page size
    EXPECT_EQ(record.Prepare(std::make_shared<SCPrintSession>(PdfPrinter(folder.File("b.pdf")))),
              kPrintInvalidPageFormat);
    EXPECT_TRUE(record.HasSession()); // kept all the same
    EXPECT_EQ(record.GetPageRect(), page); // the rectangles stay as they were
    EXPECT_EQ(record.Prepare(nullptr), kPrintNoSession);
}

TEST(SCPrintRecord, DocumentAndPageScopesWritePagesInThePageFormatInPoints) {
    const SVTempFolder folder;
    const std::string path = folder.File("script.pdf");
    SCPrintRecord record;
    record.SetPaper(QPageSize(QPageSize::Letter));
    {
        SCPrintSessionScope session(record, PdfPrinter(path));
        ASSERT_EQ(session.GetStatus(), 0);
        // The scopes end in reverse order, so the document is closed before its session is
        // released.
        SCPrintDocumentScope document(record);
        ASSERT_EQ(document.GetStatus(), 0);
        for (int page = 0; page < 3; ++page) {
            SCPrintPageScope scope(record);
            ASSERT_EQ(scope.GetStatus(), 0);
            QPainter* painter = scope.GetPainter();
            ASSERT_NE(painter, nullptr);
            // 72 units are an inch on every page, whatever the page before did to the painter.
            EXPECT_DOUBLE_EQ(painter->worldTransform().map(QPointF(72, 0)).x(),
                             record.GetSession()->GetPrinter().resolution());
            // If this scale carried over, the check on the next page would find three times the
            // resolution.
            painter->scale(3, 3);
            painter->drawText(QPointF(0, 12), "INT. HOUSE - DAY");
        }
        {
            // A page cannot begin inside another.
            SCPrintPageScope outer(record);
            SCPrintPageScope inner(record);
            EXPECT_EQ(inner.GetStatus(), kPrintOutOfSequence);
            EXPECT_EQ(inner.GetPainter(), nullptr);
        }
        // Three pages from the loop and the outer one; the inner page that was refused is not
        // counted.
        EXPECT_EQ(record.GetSession()->GetPageCount(), 4);
        // Ends the document explicitly to get its status, which a destructor could not return.
        EXPECT_EQ(document.End(), 0);
    }
    // Read after the block, when the document has ended and the session is gone.
    EXPECT_EQ(CountPages(path), 4);
    // Without a session nothing begins.
    SCPrintDocumentScope none(record);
    EXPECT_EQ(none.GetStatus(), kPrintNoSession);
    SCPrintPageScope page(record);
    EXPECT_EQ(page.GetPainter(), nullptr);
}

TEST(SCPrintRecord, AnOutputThatCannotBeWrittenIsReported) {
    const SVTempFolder folder;
    SCPrintRecord record;
    SCPrintSessionScope session(record, PdfPrinter(folder.File("missing/folder/script.pdf")));
    // An output path in a missing folder is not noticed by the session or the document; the first
    // page reports it.
    ASSERT_EQ(session.GetStatus(), 0);
    SCPrintDocumentScope document(record);
    ASSERT_EQ(document.GetStatus(), 0);
    SCPrintPageScope page(record);
    EXPECT_EQ(page.GetStatus(), kPrintCannotBegin);
    EXPECT_EQ(page.GetPainter(), nullptr);
}

TEST(SCPrintRecord, PapersByNameAndBySizeInPoints) {
    // Names match without regard to case, and an unknown name gives no value.
    ASSERT_TRUE(PaperByName("a4").has_value());
    EXPECT_EQ(PaperByName("A4")->id(), QPageSize::A4);
    EXPECT_EQ(PaperByName("Letter")->id(), QPageSize::Letter);
    EXPECT_FALSE(PaperByName("Napkin").has_value());
    struct Case {
        double width, height;
        QPageSize::PageSizeId id;
    };
    // Sizes within a fraction of a point still match: 612.6 x 1008 is Legal. Two points off, as in
    // 610 x 790, is a custom paper, and so is Letter turned on its side.
    for (const Case& c : {Case{612, 792, QPageSize::Letter}, Case{595.3, 841.9, QPageSize::A4},
                          Case{612.6, 1008, QPageSize::Legal}, Case{610, 790, QPageSize::Custom},
                          Case{792, 612, QPageSize::Custom}, Case{400.5, 500, QPageSize::Custom}}) {
        const auto paper = PaperBySize(c.width, c.height);
        ASSERT_TRUE(paper.has_value()) << c.width;
        EXPECT_EQ(paper->id(), c.id) << c.width << "x" << c.height;
        if (c.id == QPageSize::Custom) {
            // A custom paper keeps the size it was asked for, without rounding.
            EXPECT_EQ(paper->size(QPageSize::Point), QSizeF(c.width, c.height));
        }
    }
    // Both sides have to be greater than zero.
    EXPECT_FALSE(PaperBySize(0, 500).has_value());
    EXPECT_FALSE(PaperBySize(612, -1).has_value());
}

TEST(SCPrintRecord, TheSharedRecordIsOne) {
    EXPECT_EQ(&SCPrintRecord::GetShared(), &SCPrintRecord::GetShared());
}
