#include "model/pagination/printing/SVTextDocumentPrinter.h"

#include "core/services/print/SVPrintSpecImp.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVRTDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/printing/SVPageLabelLookup.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVAnsweringPrintDialogs.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A spec whose contexts record into one log, and which records the paper it is given.
class RecordingPrintSpec : public SVPrintSpecImp {
public:
    std::unique_ptr<SVPrintContextImp> CreatePrintContext() override {
        // Each context shares the spec's log, so its events follow the paper entry in one sequence
        // and can still be read after the context is gone.
        return std::make_unique<SVRecordingPrintContext>(log);
    }
    void SetPaperSize(double width, double height) override {
        // std::to_string writes six decimals, so a width of 8.5 appears as "8.500000" in the
        // expected log.
        log->push_back("paper " + std::to_string(width) + " x " + std::to_string(height));
    }
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

class SVTextDocumentPrinterTest : public GalleyEngineFixture {
protected:
    SVTextDocumentPrinterTest() : platform(std::make_unique<SVRTDocument>()) {
        platform.name = "Notes.svx";
        spec->SetPageRange("2");
        SVRTText& text = Document().GetRichText();
        text.SetPageView();
        std::string chars;
        // 120 lines take more than one page, so the range "2" names a page that exists.
        for (int line = 1; line <= 120; ++line)
            chars += "Line " + std::to_string(line) + "\r";
        text.SetText(chars, SVRangeSpec(0, 0), false, false);
    }
    // The tests install their own shared dialog factory; this takes it out again before the next
    // test.
    ~SVTextDocumentPrinterTest() override { SVCommonDialogFactory::Reset(); }

    // The cast holds because the constructor gave the platform an SVRTDocument.
    SVRTDocument& Document() { return static_cast<SVRTDocument&>(*platform.GetDocument()); }

    SVScopedProgramStrings strings;
    SVFakePlatformDocument platform;
    std::shared_ptr<RecordingPrintSpec> spec = std::make_shared<RecordingPrintSpec>();
};

TEST_F(SVTextDocumentPrinterTest, PrintsTheRangeOnPaperOfTheTextsSizeOnceTheDialogIsConfirmed) {
    auto factory = std::make_unique<SVAnsweringPrintDialogs>();
    // The raw pointer is taken before ownership moves to the shared factory, and may be used only
    // until that factory is reset.
    SVAnsweringPrintDialogs* dialogs = factory.get();
    SVCommonDialogFactory::GetInstance(std::move(factory));
    SVTextDocumentPrinter printer(spec, &Document());
    printer.Print();
    EXPECT_TRUE(printer.Printed());
    ASSERT_EQ(dialogs->pageCounts.size(), 1u);
    EXPECT_GE(dialogs->pageCounts[0], 2);
    // Page 2 is the one printed, yet the log says "page 1": the number counts pages begun in the
    // job, not the page's place in the text.
    const std::vector<std::string> expected = {"paper 8.500000 x 11.000000", "begin Notes.svx", "page 1",
                                               "end page", "end"};
    EXPECT_EQ(*spec->log, expected);

    // Cancelled, or no dialog at all: nothing is printed.
    spec->log->clear();
    // The same printer is used again, first with a dialog that refuses and then with the factory
    // reset. The log was cleared, so any new entry would show up.
    dialogs->confirm = false;
    printer.Print();
    SVCommonDialogFactory::Reset();
    printer.Print();
    EXPECT_TRUE(spec->log->empty());
}

TEST_F(SVTextDocumentPrinterTest, AnotherTextOfTheDocumentPrintsAloneUnderItsOwnJobName) {
    auto factory = std::make_unique<SVAnsweringPrintDialogs>();
    SVAnsweringPrintDialogs* dialogs = factory.get();
    SVCommonDialogFactory::GetInstance(std::move(factory));
    // A one-page text kept beside the document's 120 lines, as a script keeps its title page.
    auto titlePage = std::make_shared<SVRTText>(nullptr, 0, nullptr);
    titlePage->SetPageView();
    titlePage->SetText("THE LONG ROAD\r\rby Anna", SVRangeSpec(0, 0), false, false);
    // Replaces the fixture's range of page 2, which this one-page text does not have.
    spec->SetPageRange("");
    SVTextDocumentPrinter printer(spec, &Document(), titlePage, "");
    printer.Print();
    EXPECT_TRUE(printer.Printed());
    // The dialog is offered the title page's own count of 1, not that of the document's 120 lines.
    EXPECT_EQ(dialogs->pageCounts, std::vector<int>{1});
    // The begin entry carries the job name handed to the printer, not the document's "Notes.svx".
    const std::vector<std::string> expected = {"paper 8.500000 x 11.000000", "begin ", "page 1", "end page", "end"};
    EXPECT_EQ(*spec->log, expected);
}

TEST(SVPageLabelLookup, AScriptsUnknownLockedLabelIsNoPage) {
    std::vector<ScriptRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({"A", "A line of action that fills the page: a line of action that fills the page, and more."});
    ScriptBuilder built(rows);
    SVSPText& text = built.Text();
    text.SetPageView();
    const int pages = text.CountPages(0);
    ASSERT_GE(pages, 3);
    // Locking comes after the layout has been counted and before the lookup is made, so the labels
    // tested are those of locked pages.
    text.GetLockedPageMgr().LockPages();
    const SVPageNavigator::PageLabelLookup lookup = sv::PageLabelLookupOf(text);
    struct Case {
        const char* label;
        int index;
    };
    // Labels map to indexes from 0, and -1 means no page. "2A" has the form of a locked label but
    // belongs to no page here, so it must not fall back to page 2.
    for (const Case& c : std::vector<Case>{{"1", 0}, {"2", 1}, {"2A", -1}, {"99", -1}, {"0", -1}}) {
        EXPECT_EQ(lookup(c.label), c.index) << c.label;
        EXPECT_EQ(text.GetPageIndex(c.label), c.index) << c.label;
    }
    const SVScopedProgramStrings strings;
    // "2-3" gives indexes 1 and 2, while "2A" adds nothing and is named in the message. The valid
    // part of the range is still kept, hence a count of 2.
    const SVPageNavigator navigator(pages, false, "2-3,2A", lookup);
    EXPECT_EQ(navigator.CountIncluded(), 2);
    EXPECT_TRUE(navigator.IsPageIncluded(1));
    EXPECT_NE(navigator.GetMessage().find("\"2A\""), std::string::npos);
}

} // namespace
