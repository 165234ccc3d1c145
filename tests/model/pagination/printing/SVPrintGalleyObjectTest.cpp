/*
 * Prints a text of 120 numbered lines on three pages and checks the job as a whole: which pages a
 * range selects, what is drawn for them, and what is left behind when a page fails. Most tests
 * print into a recording context and compare its log with a screen drawing or with jobs of single
 * pages. Two write real PDF files, one read back through poppler and its tools, the other made to
 * fail over an existing file. Failures come either from the context or from a printer factory that
 * replaces the shared one until the fixture restores it.
 */
#include "model/pagination/printing/SVPrintGalleyObject.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPrintContext.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/wrapper/GalleyPageTable.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/printing/SVGalleyPrinter.h"
#include "model/pagination/printing/SVGalleyPrinterFactory.h"
#include "platform/graphics/SCPdfTools.h"
#include "platform/print/SCPDFFactory.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A galley-printer factory whose printers throw on the n-th page they are asked for.
class FailingPrinterFactory : public SVGalleyPrinterFactory {
public:
    explicit FailingPrinterFactory(int failOn) : mFailOn(failOn) {}
    std::unique_ptr<SVGalleyPrinterImp> CreatePrinter() override {
        class Printer : public SVGalleyPrinter {
        public:
            explicit Printer(bool fail) : mFail(fail) {}
            int PrintPage(SVGalleyText& text, SVPrintContext& context, int offset) override {
                // The page is drawn in full before the throw, so the failure arrives when its
                // output has already gone to the context.
                const int next = SVGalleyPrinter::PrintPage(text, context, offset);
                if (mFail)
                    throw std::runtime_error("the page could not be drawn");
                return next;
            }

        private:
            bool mFail;
        };
        // Counted up before the comparison, so the first printer is number 1; with a limit of 2
        // the first page succeeds and the second throws. The count is of printers made, which
        // matches pages as long as each page gets its own.
        return std::make_unique<Printer>(++mPages == mFailOn);
    }

private:
    int mFailOn;
    int mPages = 0;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which differs from the old content the caller compares with.
std::string PrintFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SVPrintGalleyObjectTest : public GalleyEngineFixture {
protected:
    SVPrintGalleyObjectTest() {
        const SVPaper letter = SVPaper::GetTable().front();
        text = std::make_unique<SVRTText>(nullptr, 0, &letter);
        text->SetPageView();
        std::string chars;
        for (int line = 1; line <= 120; ++line)
            chars += "Line" + std::to_string(line) + " of the printed text\r";
        text->SetText(chars, SVRangeSpec(0, 0), false, false);
    }
    // The factory is shared by the whole process; restoring it here also covers tests that leave
    // early through a failed ASSERT.
    ~SVPrintGalleyObjectTest() override {
        SVGalleyPrinterFactory::GetInstance(std::make_unique<SVGalleyPrinterFactory>());
    }

    // The text of the page, from the page table.
    std::string PageText(int page) const {
        // The page counts from zero here, while the ranges given to a print job count from one:
        // PageText(1) is the page that range "2" prints.
        int64_t start = 0;
        int64_t end = 0;
        EXPECT_TRUE(text->GetPageTable().Range(page, text->GetTextSize(), &start, &end));
        return text->GetText(SVRangeSpec(static_cast<int>(start), static_cast<int>(end)), 0, 0, 0, 0);
    }

    SVScopedProgramStrings strings;
    std::unique_ptr<SVRTText> text;
};

TEST_F(SVPrintGalleyObjectTest, TheRangeChoosesThePagesAndTheLoopEndsWithThem) {
    ASSERT_EQ(text->CountPages(0), 3);
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintGalleyObject object(SVPrintContext(context), "Notes.svx", *text, "2");
    EXPECT_EQ(object.GetPageCount(), 1);
    EXPECT_EQ(object.GetName(), "Text Document");
    EXPECT_TRUE(object.PrintDocument());
    // A third page follows the chosen one, so a single page begun shows that the loop stops at the
    // end of the range and not at the end of the text.
    EXPECT_EQ(context->GetPagesBegun(), 1);
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());

    // A range that names no page leaves no page to print: the single call draws nothing.
    auto empty = std::make_shared<SVRecordingPrintContext>();
    empty->GetGraphicsImp()->ClearLog();
    // Page 7 lies past the three pages. The navigator holds a message about it, yet the job still
    // succeeds: one page is begun and nothing is drawn on it.
    SVPrintGalleyObject none(SVPrintContext(empty), "Notes", *text, "7");
    EXPECT_FALSE(none.GetNavigator().GetMessage().empty());
    EXPECT_TRUE(none.PrintDocument());
    EXPECT_EQ(empty->GetPagesBegun(), 1);
    EXPECT_TRUE(empty->GetGraphicsImp()->GetLog().empty());
}

TEST_F(SVPrintGalleyObjectTest, PrintersPutTheFlagAndTheScaleBack) {
    // Set to a known value so that a scale changed for the printed page and not put back would be
    // noticed.
    text->SetScale(1500);
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintContext job(context);
    // The printer is used here without a print job around it, so the page is begun by hand.
    context->BeginPage();
    {
        // The printing flag holds from a printer's construction to its destruction. Since printers
        // can nest, the end of the inner one must not clear the flag while the outer one lives; a
        // plain set and clear would fail here.
        SVGalleyPrinter outer;
        EXPECT_TRUE(SVGraphics::GetPrintingFlag());
        {
            SVGalleyPrinter inner;
            EXPECT_GT(inner.PrintPage(*text, job, 0), 0);
        }
        EXPECT_TRUE(SVGraphics::GetPrintingFlag()) << "the outer printer still exists";
        EXPECT_EQ(text->GetScale(), 1500);
    }
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
    // Depth 0 means that each saved graphics state was restored, the inner printer's page
    // included.
    EXPECT_EQ(context->GetGraphicsImp()->GetSaveDepth(), 0);
}

TEST_F(SVPrintGalleyObjectTest, APageThatFailsEndsTheJobAsAFailure) {
    SVScopedDialogFactory<> dialogs;
    auto context = std::make_shared<SVRecordingPrintContext>();
    // The error comes from the context this time, on the second page, so one page has already gone
    // through when the job stops.
    context->throwOnPage = 2;
    SVPrintGalleyObject object(SVPrintContext(context), "Notes", *text, "");
    EXPECT_FALSE(object.PrintDocument());
    // Exactly one alert for the job, not one for each page left. The size is asserted first
    // because the next line reads element 0.
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "An unknown printing error has occurred.");
    // The job is closed on the context even though a page failed.
    EXPECT_EQ(context->GetLog().back(), "end");
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
}

TEST_F(SVPrintGalleyObjectTest, PrintsTheChosenPageIntoAPdfFileReadBackWithItsText) {
    const SVTempFolder folder;
    const std::string path = folder.File("notes.pdf");
    SCPDFFactory factory;
    // The factory returns a plain pointer, and the shared pointer takes over its ownership.
    SVPrintContext context(std::shared_ptr<SVPrintContextImp>(factory.CreatePDFContext(nullptr, SVFileSpec(path))));
    ASSERT_NE(context.GetImp(), nullptr);
    // Points at 72 to the inch: 8.5 * 72 = 612 and 11 * 72 = 792, the media box read back below.
    context.SetPaperSize({0, 0, 612, 792});
    SVPrintGalleyObject object(context, "Notes", *text, "2");
    ASSERT_TRUE(object.PrintDocument());
    // The file is opened only after the job is finished; a context released unfinished does not
    // replace the file, as the failed export below shows.
    ASSERT_TRUE(context.Finish());

    // Poppler hands over both the document and the page as plain pointers that the caller must
    // delete, hence the unique pointers.
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    ASSERT_NE(pdf, nullptr);
    ASSERT_EQ(pdf->pages(), 1);
    const std::unique_ptr<poppler::page> page(pdf->create_page(0));
    const poppler::rectf box = page->page_rect(poppler::media_box);
    EXPECT_EQ(box.width(), 612);
    EXPECT_EQ(box.height(), 792);
    const poppler::byte_array utf8 = page->text().to_utf8();
    const std::string found(utf8.begin(), utf8.end());
    // The page's own lines, and none of the other pages'.
    std::vector<std::string> lines;
    // Paragraphs end in a carriage return, not a newline, so that is where the page's text is
    // split.
    std::stringstream paragraphs(PageText(1));
    for (std::string line; std::getline(paragraphs, line, '\r');)
        if (!line.empty())
            lines.push_back(line);
    // More than 40 lines make sure that the first, middle and last line exist and are different
    // ones.
    ASSERT_GT(lines.size(), 40u);
    for (const std::string& line : {lines.front(), lines[lines.size() / 2], lines.back()})
        EXPECT_NE(found.find(line), std::string::npos) << line << " in " << found;
    // The space after the number matters: "Line1" alone would also be found in "Line10" or
    // "Line100".
    EXPECT_EQ(found.find("Line1 "), std::string::npos) << found;
    EXPECT_EQ(found.find("Line120 "), std::string::npos) << found;

    // The same file as poppler's tools read it.
    EXPECT_EQ(sv::test::PdfPageSizes(path), (std::vector<std::pair<double, double>>{{612.0, 792.0}}));
    // The "-" makes pdftotext write to standard output instead of a file.
    const QString extracted = sv::test::RunPdfTool("pdftotext", {QString::fromStdString(path), "-"});
    EXPECT_TRUE(extracted.contains(QString::fromStdString(lines.front()))) << extracted.toStdString();
    EXPECT_TRUE(extracted.contains(QString::fromStdString(lines.back()))) << extracted.toStdString();
}

TEST_F(SVPrintGalleyObjectTest, APrintedPageDrawsWhatTheScreenDrawsOfThatPage) {
    // One road: the page's lines as a view draws them. The other: the printer on a print context.
    auto screen = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics view(screen);
    // The 1 here counts from zero and the "2" below from one, so both name the same page.
    SVGalleyGraphics::DrawTextObject(view, *text, {0, 0, 612, 792}, 1);
    auto context = std::make_shared<SVRecordingPrintContext>();
    SVPrintGalleyObject object(SVPrintContext(context), "Notes", *text, "2");
    ASSERT_TRUE(object.PrintDocument());
    // Keeps each line from "DrawGlyphRun" on, so text that the log puts before the call does not
    // enter the comparison.
    auto runs = [](const SVRecordingGraphicsImp::Log& log) {
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line.find("DrawGlyphRun") != std::string::npos)
                found.push_back(line.substr(line.find("DrawGlyphRun")));
        return found;
    };
    const std::vector<std::string> shown = runs(screen->GetLog());
    const std::vector<std::string> printed = runs(context->GetGraphicsImp()->GetLog());
    ASSERT_GT(shown.size(), 40u);
    // The printed page has the page's lines at the same places, then its decorations (the
    // running header), which a view draws apart from the text.
    ASSERT_GE(printed.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(printed[i], shown[i]) << "run " << i;
    // What follows the shared runs may be decoration only; a body line here would mean that part
    // of the page was drawn twice.
    for (std::size_t i = shown.size(); i < printed.size(); ++i)
        EXPECT_EQ(printed[i].find("of the printed text"), std::string::npos) << printed[i];
}

TEST_F(SVPrintGalleyObjectTest, AFailedExportLeavesTheOldFileByteForByte) {
    SVScopedDialogFactory<> dialogs;
    const SVTempFolder folder;
    const std::string path = folder.File("notes.pdf");
    const std::string old = "%PDF-1.4 yesterday's export\n";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the export touches the path.
    std::ofstream(path, std::ios::binary) << old;
    // Failing on the second page means that the export already holds a drawn page when it breaks
    // off.
    SVGalleyPrinterFactory::GetInstance(std::make_unique<FailingPrinterFactory>(2));
    {
        // The context lives in this block, so whatever its release does to the folder has happened
        // before the checks that follow.
        SCPDFFactory factory;
        SVPrintContext context(std::shared_ptr<SVPrintContextImp>(factory.CreatePDFContext(nullptr, SVFileSpec(path))));
        SVPrintGalleyObject object(context, "Notes", *text, "");
        EXPECT_FALSE(object.PrintDocument());
        // The caller finishes only a job that printed; the context is released unfinished.
    }
    EXPECT_EQ(PrintFileBytes(path), old);
    // The old file must be the only entry, so no partly written file may stay beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1);
}

// The pages of one job share one copy of each band; each page draws what a job of that page alone
// draws, its header and footer included.
TEST_F(SVPrintGalleyObjectTest, AJobDrawsEveryPageAsAJobOfThatPageAloneDoes)
{
    SVHeaderMgr& bands = text->GetHeaderMgr();
    SVGalleyText header;
    header.SetPageRect({0, 0, 612, 792});
    header.InsertText("Draft of the printed text", SVSelectionRangeSpec(), false, false);
    bands.SetHeaderText(header);
    bands.SetHeaderFirstPage(true);
    SVGalleyText footer;
    footer.SetPageRect({0, 0, 612, 792});
    footer.InsertText("Footer words", SVSelectionRangeSpec(), false, false);
    bands.SetFooterText(footer);
    // Together with the first-page setting of the header this puts both bands on all three pages,
    // as the counts at the end expect.
    bands.SetFooterVisible(true);
    ASSERT_EQ(text->CountPages(0), 3);

    auto drawn = [&](const std::string& range) {
        auto context = std::make_shared<SVRecordingPrintContext>();
        SVPrintGalleyObject object(SVPrintContext(context), "Notes", *text, range);
        EXPECT_TRUE(object.PrintDocument()) << range;
        return context->GetGraphicsImp()->GetLog();
    };
    const SVRecordingGraphicsImp::Log whole = drawn("");
    SVRecordingGraphicsImp::Log alone;
    for (const std::string page : {"1", "2", "3"})
        for (const std::string& line : drawn(page))
            alone.push_back(line);
    ASSERT_EQ(whole.size(), alone.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(whole[i], alone[i]) << "call " << i;
    // Neither word occurs in the body lines, so 3 means once on each page. Without these counts
    // the comparison above would also pass if the bands were missing from both logs.
    auto count = [&](const std::string& words) {
        int found = 0;
        for (const std::string& line : whole)
            found += line.find("DrawGlyphRun") != std::string::npos && line.find(words) != std::string::npos;
        return found;
    };
    EXPECT_EQ(count("Draft"), 3);
    EXPECT_EQ(count("Footer"), 3);
}

} // namespace
