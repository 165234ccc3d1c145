/*
 * Sets new dialogue marks and a watermark through their real sheets, then checks that a PDF export
 * carries them. The fixture installs the PDF factory and the page dialogs, then opens a script
 * whose speech must run over a page break, since the marks appear there. An export before the
 * change gives the baseline and one after it the result; both files are read back with poppler. A
 * page is compared twice, by its plain text for the marks and by its oversized text for the
 * watermark. The factories are shared by the whole program, so the fixture puts them back when it
 * ends.
 */
#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/pagination/dialogs/SVWatermarkDialogFactory.h"
#include "platform/print/SCPDFFactory.h"
#include "support/SVPdfPageTexts.h"
#include "ui/printing/PageDialogsTestSupport.h"
#include "ui/printing/SCMoreContinuedOptions.h"
#include "ui/printing/SCPageDialogs.h"
#include "ui/printing/SCWatermarkDialogController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <poppler/cpp/poppler-rectangle.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMoreContinuedCommand = 1206;

// A scene whose speech runs from the first page onto the second.
std::vector<ScriptRow> SpeechAcrossPages()
{
    // Each action is "Rain" and 70 times " falls" with a full stop, 425 characters, so five of
    // them push the cue down the first page and leave the speech too little room there.
    std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
    for (int k = 0; k < 5; ++k) {
        std::string action = "Rain";
        for (int word = 0; word < 70; ++word)
            action += " falls";
        rows.push_back({"A", action + "."});
    }
    rows.push_back({"C", "JOHN"});
    std::string speech;
    // k = 0, 1, 2 gives "spoke spoke words. ", so the speech is 50 short sentences and then
    // "End."; a break that keeps to sentence ends finds one close by.
    for (int k = 0; k < 150; ++k)
        speech += k % 3 == 2 ? "words. " : "spoke ";
    rows.push_back({"D", speech + "End."});
    return rows;
}

// What is set large on each page of the file (the watermark, drawn across the page in pieces
// among the lines), its pieces joined from left to right.
std::vector<std::string> LargeTexts(const std::string& path)
{
    std::vector<std::string> pages;
    // The caller owns what poppler loads. A file that can't be opened gives null, hence no pages,
    // and the export's list of pages then comes out empty too.
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf)
        return pages;
    for (int k = 0; k < pdf->pages(); ++k) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(k));
        std::vector<std::pair<double, std::string>> pieces;
        for (const poppler::text_box& box : page->text_list()) {
            // Height alone tells the watermark from the script: boxes under 30 points are taken as
            // ordinary lines and dropped.
            if (box.bbox().height() < 30)
                continue;
            const poppler::byte_array word = box.text().to_utf8();
            pieces.emplace_back(box.bbox().x(), std::string(word.begin(), word.end()));
        }
        // Pairs sort by their left edge first: "PLE" at 300 and "SAM" at 100 join to "SAMPLE".
        std::sort(pieces.begin(), pieces.end());
        // Added even when the page has no large text, so that an index in the result stays the
        // page's index.
        std::string& large = pages.emplace_back();
        for (const auto& piece : pieces)
            large += piece.second;
    }
    return pages;
}

// A page read back: its text, and what is set large on it.
struct PageText {
    std::string text;
    std::string large;
};

class SCPageDialogsExportTest : public PageDialogsTest {
protected:
    SCPageDialogsExportTest()
    {
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
        sv::ui::InstallPageDialogs();
        OpenRows(SpeechAcrossPages());
        // The test looks for "(CONT'D)" with a straight apostrophe, which smart quotes would
        // change.
        Text().SetSmartQuotes(false);
    }
    ~SCPageDialogsExportTest() override
    {
        SVWatermarkDialogFactory::Reset();
        SVMoreContinuedDialogFactory::Reset();
        SVSPCommandHndlr::SetAdjustPageChooserMaker(nullptr);
        SVPDFFactory::Reset();
    }
    std::vector<PageText> Export(const std::string& name)
    {
        const std::string path = home.Path(name);
        // An EXPECT, because gtest's ASSERT macros return without a value and can't stand in a
        // function that returns one.
        EXPECT_TRUE(SVSPToPDFExportObject(false, false, false).WritePDF(*core, SVFileSpec(path)));
        const std::vector<std::string> texts = PdfPageTexts(path);
        const std::vector<std::string> large = LargeTexts(path);
        std::vector<PageText> pages;
        for (std::size_t k = 0; k < texts.size() && k < large.size(); ++k)
            pages.push_back({texts[k], large[k]});
        return pages;
    }
    static bool Has(const PageText& page, const std::string& text) { return page.text.find(text) != std::string::npos; }
};

} // namespace

// MORE and CONT'D texts and a watermark, each set through its sheet on the script window, show
// in the next PDF export: the new marks at the break of the speech, the watermark on every page.
TEST_F(SCPageDialogsExportTest, TheTextsSetThroughTheSheetsShowInTheNextExport)
{
    const std::vector<PageText> before = Export("before.pdf");
    // Stops the test here on a short export, since pages 0 and 1 are indexed below.
    ASSERT_GE(before.size(), 2u);
    EXPECT_TRUE(Has(before[0], "(MORE)"));
    EXPECT_TRUE(Has(before[1], "JOHN (CONT'D)"));

    Activate();
    ASSERT_TRUE(road.PerformCommandWithID(kMoreContinuedCommand));
    Settle();
    auto* marks = SheetOf<SCMoreContinuedOptions>();
    ASSERT_NE(marks, nullptr);
    // The field opens with the stored text; selecting it makes the typed text replace it instead
    // of adding to it.
    marks->GetDialogueBreakBottomOfPageText()->selectAll();
    QTest::keyClicks(marks->GetDialogueBreakBottomOfPageText(), QStringLiteral("(MORE TO COME)"));
    marks->GetDialogueBreakTopOfNextPageText()->selectAll();
    QTest::keyClicks(marks->GetDialogueBreakTopOfNextPageText(), QStringLiteral("(GOING ON)"));
    marks->GetOkButton()->click();
    Flush();

    ASSERT_TRUE(SVWatermarkDialogFactory::RunWatermarkDialog(*core));
    Settle();
    auto* watermark = SheetOf<SCWatermarkDialogController>();
    ASSERT_NE(watermark, nullptr);
    QTest::keyClicks(watermark->GetEditField(), QStringLiteral("SAMPLE"));
    watermark->GetOkButton()->click();
    Flush();

    const std::vector<PageText> after = Export("after.pdf");
    // The loop below indexes both exports with one page number, so their counts must agree.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(Has(after[0], "(MORE TO COME)"));
    // "(MORE TO COME)" doesn't contain "(MORE)" with its closing bracket, so this fails only if
    // the old mark is still there.
    EXPECT_FALSE(Has(after[0], "(MORE)"));
    EXPECT_TRUE(Has(after[1], "JOHN (GOING ON)"));
    EXPECT_FALSE(Has(after[1], "(CONT'D)"));
    for (std::size_t page = 0; page < after.size(); ++page) {
        EXPECT_EQ(before[page].large, "") << page;
        EXPECT_EQ(after[page].large, "SAMPLE") << page;
    }
}
