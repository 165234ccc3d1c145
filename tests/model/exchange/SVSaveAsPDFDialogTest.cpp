/*
 * Runs SaveAsPDF on real script and text documents, with the save panel replaced by one whose Run
 * calls a function set by the test. The fixture installs the PDF and panel factories, fills a
 * script document and shares one print spec with it. A test sets the answer, starts the save, and
 * compares what was seen inside the run with the state left afterwards. The request log and the
 * answer are static, so they outlive a single test and the fixture clears them before each one.
 */
#include "model/exchange/SVSaveAsPDFDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/documents/SVSaveAsFormat.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/services/print/SVPrintSpecImp.h"
#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/exchange/SVSaveAsPDFDialogImpFactory.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/print/SCPDFFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedScriptPrintOptions.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one panel was made with.
struct PanelRequest {
    std::string kind;
    // Not owned; the tests only compare the address with the document that was saved.
    SVDocument* document = nullptr;
    std::string title;
    std::string defaultName;
};

// Panels that run the test's answer in place of the writer.
class ScriptedPanels : public SVSaveAsPDFDialogImpFactory {
public:
    using Answer = std::function<int(int flag)>;

    std::shared_ptr<SVSaveAsDialogImp> NewSaveScriptAsPDFDialog(SVSPDocument& document, const std::string& title,
                                                                const std::string& defaultName) override {
        return Panel({"script", &document, title, defaultName});
    }
    std::shared_ptr<SVSaveAsDialogImp> NewSaveTextAsPDFDialog(SVRTDocument& document, const std::string& title,
                                                              const std::string& defaultName) override {
        return Panel({"text", &document, title, defaultName});
    }

    // Static because the factory itself is moved into GetInstance, which leaves the tests no
    // object of their own to ask.
    static inline std::vector<PanelRequest> requests;
    static inline Answer answer;

private:
    // Logs the request when the panel is made, not when it runs, so a panel that never ran would
    // still be counted here.
    std::shared_ptr<SVSaveAsDialogImp> Panel(PanelRequest request) {
        struct Imp : SVSaveAsDialogImp {
            // The answer is looked up at run time. With none set the result is 0, the same as a
            // cancelled panel.
            int Run(int flag) override { return answer ? answer(flag) : 0; }
        };
        requests.push_back(std::move(request));
        return std::make_shared<Imp>();
    }
};

class SVSaveAsPDFDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }

    SVSaveAsPDFDialogTest() {
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
        ScriptedPanels::requests.clear();
        ScriptedPanels::answer = nullptr;
        SVSaveAsPDFDialogImpFactory::GetInstance(std::make_unique<ScriptedPanels>());
        // Document and test hold the same spec object, so a page range set through spec reaches
        // the run, and reading it back shows what the run left.
        script.printSpec = spec;
        script.name = "Pilot.svx";
        SVSPDocument& document = Script();
        // The script must be set first, since ApplyElements below takes its element list from it.
        document.SetScript(ScriptBuilder(Rows()).ReleaseScript());
        document.GetScriptText()->SetPaperSize(8.5, 11);
        document.GetScriptText()->SetPageView();
        document.GetScriptText()->ApplyElements(document.GetScript()->GetElementList());
    }
    // This body runs before the members are destroyed, so the answer, which may hold references to
    // a finished test's locals, is dropped while the documents still exist.
    ~SVSaveAsPDFDialogTest() override {
        SVSaveAsPDFDialogImpFactory::Reset();
        ScriptedPanels::answer = nullptr;
    }

    // A heading and enough action for three pages.
    static std::vector<ScriptRow> Rows() {
        std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}};
        for (int i = 0; i < 100; ++i)
            rows.push_back({"A", "Line " + std::to_string(i) + "."});
        return rows;
    }

    // The cast is unchecked and holds because script is built around an SVSPDocument.
    SVSPDocument& Script() { return static_cast<SVSPDocument&>(*script.GetDocument()); }

    // The writer's last print choices: only odd pages, and a page range.
    void ChooseLimitedPrinting() {
        printOptions.options.whichPages = 1;
        printOptions.options.characterSides = "JOHN";
        printOptions.options.titlePage = true;
        spec->SetPageRange("2");
    }

    // The engine starts before the documents are made.
    struct EngineStarted {
        EngineStarted() { GalleyEngineTestStartUp::Ensure(); }
    } engine;
    SVScopedProgramStrings strings;
    SVScopedScriptPrintOptions printOptions;
    std::shared_ptr<SVPrintSpecImp> spec = std::make_shared<SVNullPrintSpecImp>();
    // Members are built in declaration order, so this must stay below engine.
    SVFakePlatformDocument script{std::make_unique<SVSPDocument>()};
    SVTempFolder folder;
};

TEST_F(SVSaveAsPDFDialogTest, EachDocumentRunsItsOwnPanelProposingItsNameAndAnswersTheRun) {
    SVFakePlatformDocument text(std::make_unique<SVRTDocument>());
    text.name = "Notes.txt";
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        // The log would otherwise keep the first pass's two requests, and the size check below
        // would see four.
        ScriptedPanels::requests.clear();
        std::vector<int> flags;
        // Holds a reference to this pass's flags, so each pass must install a new answer before it
        // saves.
        ScriptedPanels::answer = [&flags, answer](int flag) {
            flags.push_back(flag);
            return answer;
        };
        EXPECT_EQ(Script().SaveAsPDF(), answer == 1);
        EXPECT_EQ(static_cast<SVGalleyDocument&>(*text.GetDocument()).SaveAsPDF(), answer == 1);
        // Stops here on a wrong count, because the checks below index both entries.
        ASSERT_EQ(ScriptedPanels::requests.size(), 2u);
        EXPECT_EQ(ScriptedPanels::requests[0].kind, "script");
        EXPECT_EQ(ScriptedPanels::requests[0].document, &Script());
        EXPECT_EQ(ScriptedPanels::requests[0].defaultName, "Pilot.svx");
        EXPECT_EQ(ScriptedPanels::requests[1].kind, "text");
        EXPECT_EQ(ScriptedPanels::requests[1].document, text.GetDocument());
        EXPECT_EQ(ScriptedPanels::requests[1].defaultName, "Notes") << "the text's name without its extension";
        for (const PanelRequest& request : ScriptedPanels::requests)
            EXPECT_EQ(request.title, "");
        EXPECT_EQ(flags, (std::vector<int>{0, 0})) << "a save, not an export";
    }
}

// Inside the run the PDF follows none of the last print choices; afterwards they are all back,
// whether the panel was confirmed, cancelled or its save threw.
TEST_F(SVSaveAsPDFDialogTest, TheRunSetsAsideThePrintChoicesAndPutsThemBackWhateverTheOutcome) {
    struct Case {
        const char* name;
        // Not used when throws is set: the third case has 1 here and still expects false.
        int answer;
        bool throws;
        bool result;
    };
    for (const Case& c : {Case{"confirmed", 1, false, true}, Case{"cancelled", 0, false, false},
                          Case{"save threw", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        ChooseLimitedPrinting();
        SVScriptPrintOptions inside;
        // Starts as something other than the expected empty range, so the test fails if the panel
        // never runs.
        std::string rangeInside = "unset";
        ScriptedPanels::answer = [&](int) {
            // Both values are read before the throw, so the failing save is checked like the
            // others.
            inside = SVScriptPrintOptionsSource::Current();
            rangeInside = spec->GetPageRange();
            if (c.throws)
                throw std::runtime_error("the disk is full");
            return c.answer;
        };
        EXPECT_EQ(Script().SaveAsPDF(), c.result);
        EXPECT_EQ(inside.whichPages, 0);
        EXPECT_EQ(inside.characterSides, "");
        EXPECT_FALSE(inside.titlePage);
        EXPECT_EQ(rangeInside, "") << "every page";
        EXPECT_EQ(printOptions.options.whichPages, 1);
        EXPECT_EQ(printOptions.options.characterSides, "JOHN");
        EXPECT_TRUE(printOptions.options.titlePage);
        EXPECT_EQ(spec->GetPageRange(), "2");
    }
}

TEST_F(SVSaveAsPDFDialogTest, WithoutPanelsNothingRunsAndNothingChanges) {
    SVSaveAsPDFDialogImpFactory::Reset();
    ChooseLimitedPrinting();
    SVSaveScriptAsPDFDialog dialog(Script(), "Pilot");
    // A cancelled panel also makes Run return false; this check is what tells a missing panel
    // apart.
    EXPECT_FALSE(dialog.HasPanel());
    EXPECT_FALSE(dialog.Run());
    EXPECT_FALSE(Script().SaveAsPDF());
    EXPECT_EQ(spec->GetPageRange(), "2");
    EXPECT_EQ(printOptions.options.whichPages, 1);
}

// A PDF written from the panel has every page although the writer last printed odd pages of a
// range, and the document's changed mark is the same afterwards.
TEST_F(SVSaveAsPDFDialogTest, ThePDFHasEveryPageAndTheDocumentKeepsItsChangedMark) {
    // Counted before any print choice is limited. With three pages, odd pages alone would give two
    // and the range "2" at most one, so a choice that leaked into the PDF would change the count.
    const int pages = Script().GetScriptText()->CountPages(0);
    ASSERT_GE(pages, 3);
    for (const bool modified : {true, false}) {
        SCOPED_TRACE(modified ? "with unsaved changes" : "saved");
        ChooseLimitedPrinting();
        script.modified = modified;
        // One file per pass, so the second pass cannot succeed by reading the first one's PDF.
        const std::string path = folder.File(modified ? "changed.pdf" : "saved.pdf");
        // Does the save inside the run, while the print choices are set aside, then answers 1 as a
        // confirmed panel.
        ScriptedPanels::answer = [&](int) {
            SVSPToPDFExportObject exporter(false, false, false);
            SVSaveAsFormatImp::Save(exporter, Script(), SVFileSpec(path), false);
            return 1;
        };
        ASSERT_TRUE(Script().SaveAsPDF());
        const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
        // Poppler returns null for a file it cannot open, so a missing or broken PDF stops the
        // test before its pages are counted.
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->pages(), pages);
        // The mark is checked on the platform side and through the document, for both starting
        // values, so a save that always set or always cleared it would fail one pass.
        EXPECT_EQ(script.modified, modified);
        EXPECT_EQ(Script().IsModified(), modified);
        EXPECT_EQ(spec->GetPageRange(), "2");
    }
}

} // namespace
