/*
 * Runs the setup of a print job with scripted dialogs in place of real ones, and checks which
 * prompts appear, whether the job goes on and which options change. The fixture installs factories
 * whose dialogs read their answers from the dialog and prompt members by reference, so a test sets
 * those members and the print options, calls RunSetup, then reads the counters and recorded
 * alerts. The last test goes past the setup and calls the margin check directly with a fake
 * printer.
 */
#include "model/pagination/dialogs/SVScriptPrintSetup.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVPrintDialog.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/services/print/SVPrintContext.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/dialogs/SVHeaderFooterMargins.h"
#include "model/pagination/headers/PrintFactoryTestScope.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVCountingPrePrintCheck.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedScriptPrintOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the print dialog of a test answers, and how often one was made.
struct DialogScript {
    bool confirm = true;
    bool toFile = true;
    int made = 0;
};

// Answers from the shared script at the time of the call, so a test can change an answer without
// installing a new factory. The empty overrides are steps whose effect these tests don't look at.
class ScriptedPrintDialog : public SVPrintDialog {
public:
    explicit ScriptedPrintDialog(DialogScript& script) : mScript(script) {}
    bool RunDialog(const std::shared_ptr<SVPrintSpecImp>&, int) override { return mScript.confirm; }
    void EnableSelectionChoice() override {}
    bool GetPrintSelection() const override { return false; }
    void SetPrintSelection(bool) override {}
    bool IsSavingToFile(const std::shared_ptr<SVPrintSpecImp>&) const override { return mScript.toFile; }
    void PrepareSpec(const std::shared_ptr<SVPrintSpecImp>&) override {}
    void Finish(const std::shared_ptr<SVPrintSpecImp>&, bool) override {}
    std::string GetDocumentType() const override { return "example.scrivora.print.documenttype.screenplay"; }

private:
    DialogScript& mScript;
};

class ScriptedCommonDialogs : public SVCommonDialogFactory {
public:
    explicit ScriptedCommonDialogs(DialogScript& script) : mScript(script) {}
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument*) override {
        // Counts dialogs made, not confirmed ones, so a cancelled job is counted too.
        ++mScript.made;
        return std::make_unique<ScriptedPrintDialog>(mScript);
    }

private:
    DialogScript& mScript;
};

// The pre-scan prompt's answers, and whether it ran.
struct PromptScript {
    // The result of RunModal: 0 stands for Scan Now and 1 for Print Now.
    int choice = 1;
    bool dontAsk = false;
    bool skip = false;
    int runs = 0;
};

class ScriptedFormatAssistant : public SVFormatAssistantFactory {
public:
    explicit ScriptedFormatAssistant(PromptScript& script) : mScript(script) {}
    std::unique_ptr<SVPreScanDialogImp> CreatePreScanDialogImp() override { return std::make_unique<Imp>(mScript); }

private:
    // Holds its own reference to the script, since a nested class has no access to the members of
    // a particular factory object.
    class Imp : public SVPreScanDialogImp {
    public:
        explicit Imp(PromptScript& script) : mScript(script) {}
        // The comma operator counts the run first and then returns the choice.
        int RunModal() override { return ++mScript.runs, mScript.choice; }
        bool GetDontAskAgain() const override { return mScript.dontAsk; }
        bool GetSkipFormatAssistant() const override { return mScript.skip; }

    private:
        PromptScript& mScript;
    };
    PromptScript& mScript;
};

// Owns the scripts and counters that the installed factories and check work with. No pre-print
// check is registered here; a test that needs one calls RegisterCheck.
class SVScriptPrintSetupTest : public GalleyEngineFixture {
protected:
    // The factories are installed in the body, when the members dialog and prompt, declared
    // further down, have already been constructed.
    SVScriptPrintSetupTest() : platform(std::make_unique<SVSPDocument>()) {
        Document().SetScript(ScriptBuilder({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}}).ReleaseScript());
        SVCommonDialogFactory::GetInstance(std::make_unique<ScriptedCommonDialogs>(dialog));
        SVFormatAssistantFactory::GetInstance(std::make_unique<ScriptedFormatAssistant>(prompt));
    }
    // This body runs before the members are destroyed, so the factories that refer to dialog and
    // prompt are gone before those are. The check is reset here as well, so one registered by a
    // test doesn't reach the next.
    ~SVScriptPrintSetupTest() override {
        SVCommonDialogFactory::Reset();
        SVFormatAssistantFactory::Reset();
        SVPrePrintCheck::Reset();
    }

    // The cast holds because the constructor gave platform an SVSPDocument.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    // Registers a check that gives this answer; its runs are counted in checks.
    void RegisterCheck(bool answer) {
        SVPrePrintCheck::GetInstance(std::make_unique<SVCountingPrePrintCheck>(checks, answer));
    }

    // Builds a new manager for each run, so what carries over between runs is in the document, the
    // options and the scripts.
    bool RunSetup() {
        SVScriptPrintMgr manager(Document().GetPrintSpec(), &Document());
        return SVScriptPrintSetup().RunSetup(manager);
    }

    SVScopedProgramStrings strings;
    SVFakePlatformDocument platform;
    SVScopedScriptPrintOptions printOptions;
    SVScopedDialogFactory<> alerts;
    DialogScript dialog;
    PromptScript prompt;
    int checks = 0;
};

// The prompt needs three things: a confirmed dialog, output to a file, and kept colours or a
// coloured background. Alert answer 0 is the first button, "Print", and 1 is "Cancel", which makes
// the setup return false. In the first row the dialog itself is cancelled, so the setup ends
// before the colour question although the other conditions hold.
TEST_F(SVScriptPrintSetupTest, TheColourPromptComesOnlyForAFileThatKeepsColours) {
    struct Case {
        bool confirm, toFile, preserve, background;
        int answer;
        bool prompted, result;
    };
    for (const Case& c : std::vector<Case>{{false, true, true, true, 0, false, false},
                                           {true, false, true, true, 0, false, true},
                                           {true, true, false, false, 0, false, true},
                                           {true, true, true, false, 0, true, true},
                                           {true, true, false, true, 0, true, true},
                                           {true, true, true, false, 1, true, false}}) {
        alerts->alerts.clear();
        alerts->answer = c.answer;
        dialog.confirm = c.confirm;
        dialog.toFile = c.toFile;
        printOptions.options.preserveColors = c.preserve;
        printOptions.options.colouredBackground = c.background;
        // Keeps the Format Assistant out of these cases, so that a recorded alert can come just
        // from the colour question.
        printOptions.options.runFormatAssistant = false;
        const std::string label = std::to_string(c.confirm) + std::to_string(c.toFile) +
                                  std::to_string(c.preserve) + std::to_string(c.background) + std::to_string(c.answer);
        EXPECT_EQ(RunSetup(), c.result) << label;
        // An ASSERT, because front() below must not be called on an empty list.
        ASSERT_EQ(alerts->alerts.size(), c.prompted ? 1u : 0u) << label;
        if (c.prompted) {
            const SVRecordedAlert& alert = alerts->alerts.front();
            EXPECT_EQ(alert.message, "Printing with \"Keep colors\"");
            EXPECT_EQ(alert.informative, "Do you want to print with a colored background?");
            EXPECT_EQ(alert.buttonSet, kAlertOKCancel);
            EXPECT_EQ(alert.firstTitle, "Print");
            EXPECT_EQ(alert.secondTitle, "Cancel");
            EXPECT_EQ(alert.key, "Print Keep Colors Suppress Ask");
        }
    }
    // One dialog for each of the six rows, the cancelled one included; the colour prompt doesn't
    // bring the dialog up again.
    EXPECT_EQ(dialog.made, 6);
}

// Both options ask for the assistant, yet with no check to run there is nothing to offer, so the
// job goes ahead without a prompt.
TEST_F(SVScriptPrintSetupTest, WithoutARegisteredCheckTheJobPrintsWithoutAPrompt) {
    printOptions.options.runFormatAssistant = true;
    printOptions.options.runFormatAssistantAsk = true;
    EXPECT_TRUE(RunSetup());
    EXPECT_EQ(prompt.runs, 0);
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SVScriptPrintSetupTest, ThePreScanPromptDecidesWhetherTheCheckRunsAndIsAskedAgain) {
    // The first five values are the input: the ask option, the three prompt answers and the
    // check's answer. The rest is expected: the setup's result, the number of prompts and check
    // runs, the two options afterwards and the number of alerts. In the second row Scan Now runs
    // the check, its false answer stops the job, and "don't ask" clears the ask option while
    // checking stays on.
    struct Case {
        bool ask;
        int choice;
        bool dontAsk, skip, checkAnswer;
        bool result;
        int prompts, checks;
        bool runAfter, askAfter;
        std::size_t notes;
    };
    for (const Case& c : std::vector<Case>{
             // Print Now with both boxes clear: prints at once, asks again next time.
             {true, 1, false, false, false, true, 1, 0, true, true, 0},
             // Scan Now, not to be asked again: the check runs now (and finds a problem).
             {true, 0, true, false, false, false, 1, 1, true, false, 0},
             // Print Now, checking turned off: the note says where to turn it on again.
             {true, 1, false, true, false, true, 1, 0, false, true, 1},
             // Not asked: the check runs directly.
             {false, 1, false, false, true, true, 0, 1, true, false, 0}}) {
        const std::string label = std::to_string(c.ask) + std::to_string(c.choice) + std::to_string(c.dontAsk) +
                                  std::to_string(c.skip);
        RegisterCheck(c.checkAnswer);
        // The counters add up over the whole test, so they go back to zero for each row.
        checks = prompt.runs = 0;
        alerts->alerts.clear();
        prompt.choice = c.choice;
        prompt.dontAsk = c.dontAsk;
        prompt.skip = c.skip;
        // Output to a printer keeps the colour question away, which would otherwise add to the
        // alerts counted as notes.
        dialog.toFile = false;
        // Set again for each row because the setup writes to these options: the third row leaves
        // checking off, and the fourth could not run its check without this.
        printOptions.options.runFormatAssistant = true;
        printOptions.options.runFormatAssistantAsk = c.ask;
        EXPECT_EQ(RunSetup(), c.result) << label;
        EXPECT_EQ(prompt.runs, c.prompts) << label;
        EXPECT_EQ(checks, c.checks) << label;
        EXPECT_EQ(printOptions.options.runFormatAssistant, c.runAfter) << label;
        EXPECT_EQ(printOptions.options.runFormatAssistantAsk, c.askAfter) << label;
        ASSERT_EQ(alerts->alerts.size(), c.notes) << label;
        if (c.notes) {
            EXPECT_NE(alerts->alerts.front().message.find("Format Assistant"), std::string::npos);
        }
    }
}

// The registered check would answer false and stop the job, so a true result already shows that it
// had no say; the zero sum confirms that neither the prompt nor the check ran.
TEST_F(SVScriptPrintSetupTest, TheCheckOffPrintsWithoutAsking) {
    RegisterCheck(false);
    printOptions.options.runFormatAssistant = false;
    EXPECT_TRUE(RunSetup());
    EXPECT_EQ(prompt.runs + checks, 0);
}

TEST_F(SVScriptPrintSetupTest, AMarginOutsideThePrintableAreaIsFixedOnlyWhenAsked) {
    auto factory = std::make_unique<FakePrintFactory>();
    // A quarter inch that the printer cannot reach at the top and at the bottom.
    factory->paperRect = {0, 0, 612, 792};
    // The printable area starts 18 points down and is 756 high, which leaves 792 - 18 - 756 = 18
    // points out of reach at the bottom. Both the header and the footer margin therefore need at
    // least 18.
    factory->pageRect = {18, 18, 576, 756};
    PrintFactoryTestScope printSetup(std::move(factory));
    SVPrintContext context(std::make_shared<SVRecordingPrintContext>());
    SVSPText& text = *Document().GetScriptText();
    // Answer 0 is "Fix" and 1 is "Ignore". In the first row a header of 7 is raised to 18 while
    // the footer of 36 stays. A margin of exactly 18 is within the printable area and brings no
    // question.
    struct Case {
        int header, footer, answer;
        bool asked;
        int headerAfter, footerAfter;
    };
    // 0.1 inch is 7 points.
    for (const Case& c : std::vector<Case>{{7, 36, 0, true, 18, 36},
                                           {36, 7, 0, true, 36, 18},
                                           {7, 7, 1, true, 7, 7},
                                           {18, 18, 0, false, 18, 18},
                                           {36, 36, 0, false, 36, 36}}) {
        text.SetHeaderMargin(c.header);
        text.SetFooterMargin(c.footer);
        alerts->alerts.clear();
        alerts->answer = c.answer;
        Document().StartObserving();
        // Cleared after the margins have been set, so that a modified document below can be put
        // down to the check and not to this preparation.
        Document().SetModified(false);
        // True means that margins were changed. The result is false both when nothing needed
        // fixing and when the question was answered with "Ignore".
        EXPECT_EQ(sv::CheckHeaderFooterMargins(text, context), c.asked && c.answer == 0) << c.header << c.footer;
        // Fixed margins are a change to save; ignored or fine ones are none.
        EXPECT_EQ(Document().IsModified(), c.asked && c.answer == 0) << c.header << c.footer;
        // One alert covers both margins: the third row has header and footer too small and still
        // asks once.
        ASSERT_EQ(alerts->alerts.size(), c.asked ? 1u : 0u) << c.header << c.footer;
        if (c.asked) {
            EXPECT_EQ(alerts->alerts.front().firstTitle, "Fix");
            EXPECT_EQ(alerts->alerts.front().secondTitle, "Ignore");
            EXPECT_TRUE(alerts->alerts.front().informative.empty());
            EXPECT_EQ(alerts->alerts.front().key, "");
        }
        // Compared separately, since a fix must raise the margin that is too small and leave the
        // other alone.
        EXPECT_EQ(text.GetHeaderMargin(), c.headerAfter);
        EXPECT_EQ(text.GetFooterMargin(), c.footerAfter);
    }
}

} // namespace
