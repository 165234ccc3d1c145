/*
 * Checks the Format Assistant as it runs before printing, together with its options dialog. A
 * recording factory takes the place of the platform's, counting panel openings and answering the
 * dialog from a record in the fixture. The printing tests build a script and a display, then look
 * at the returned go-ahead, the panel count and the selection. The options test changes the
 * record, runs the dialog and looks at the scoped print options. SetUp installs the factory and
 * TearDown removes it, because it refers to the fixture's fields.
 */
#include "model/formatassistant/SVFormatAssistant.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/formatassistant/SVProofreaderIncrementalActionTaker.h"
#include "model/scripttext/SVSPText.h"
#include "support/scoped/SVScopedScriptPrintOptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Carries data both ways: answer, scan and ask are set by the test and read by the dialog, while
// shownScan and shownAsk receive what the dialog was told to display.
struct RecordedOptions {
    int answer = 0;
    bool scan = false;
    bool ask = false;
    bool shownScan = false;
    bool shownAsk = false;
};

// The platform's Format Assistant as a test sees it: panel openings counted, the options dialog
// answered from the test's record, whose check boxes the test sets.
class RecordingFormatAssistantFactory : public SVFormatAssistantFactory {
public:
    // Keeps references to the caller's counter and record, which must outlive the factory and each
    // dialog it makes.
    RecordingFormatAssistantFactory(int& shown, RecordedOptions& options) : mShown(shown), mOptions(options) {}
    void ShowFormatAssistant() override { ++mShown; }
    std::unique_ptr<SVFormatAssistantOptionsDialogImp> CreateOptionsDialogImp() override
    {
        return std::make_unique<Imp>(mOptions);
    }

private:
    class Imp : public SVFormatAssistantOptionsDialogImp {
    public:
        explicit Imp(RecordedOptions& options) : mOptions(options) {}
        // Returns at once with the prepared answer, so no window has to be run.
        int RunModal() override { return mOptions.answer; }
        void SetScanBeforePrinting(bool on) override { mOptions.shownScan = on; }
        void SetAlwaysAskBeforePrinting(bool on) override { mOptions.shownAsk = on; }
        bool GetScanBeforePrinting() const override { return mOptions.scan; }
        bool GetAlwaysAskBeforePrinting() const override { return mOptions.ask; }

    private:
        RecordedOptions& mOptions;
    };

    int& mShown;
    RecordedOptions& mOptions;
};

class SVFormatAssistantTest : public GalleyEngineFixture {
protected:
    // The base fixture is set up first, and TearDown undoes the two in reverse order.
    void SetUp() override
    {
        GalleyEngineFixture::SetUp();
        SVFormatAssistantFactory::GetInstance(std::make_unique<RecordingFormatAssistantFactory>(shown, dialog));
    }
    void TearDown() override
    {
        SVFormatAssistantFactory::Reset();
        GalleyEngineFixture::TearDown();
    }

    int shown = 0;
    RecordedOptions dialog;
    SVScopedScriptPrintOptions print;
    // A reference into print, so it has to be declared after it. Tests change and read the options
    // through this name.
    SVScriptPrintOptions& stored = print.options;
};

// The three problems are the space before "Spaced.", the cue JOHN followed by an action in place
// of dialogue, and the dialogue "Hi." that follows an action. The caret mark is in "He goes.", so
// a pass from there must go round the end to meet the first one.
const std::vector<ScriptRow> kThreeProblems = {{"SH", "INT. HOUSE"}, {"A", " Spaced."}, {"A", "|He goes."},
                                                {"C", "JOHN"},       {"A", "Alone."},   {"D", "Hi."},
                                                {"A", "End."}};

TEST_F(SVFormatAssistantTest, ThreeProblemsAreCountedAndStopThePrinting)
{
    ScriptBuilder script(kThreeProblems);
    FindTestDisplay display(script.Text());
    {
        SVProofreaderIncrementalActionTaker taker(&display.pane);
        int progress = 0;
        int steps = 0;
        // The limit of 10 ends the loop if DoStep should go on returning true, so a fault shows as
        // a wrong count and not as a hang.
        while (taker.DoStep(progress) && steps < 10)
            ++steps;
        EXPECT_EQ(taker.GetProblemCount(), 3);
        EXPECT_EQ(taker.GetTotal(), script.Text().GetTextSize());
    }
    // The caret is moved off the start so that the checks below show the selection being set to 0
    // when the printing is stopped.
    display.Select(script.ParagraphStart(2), script.ParagraphStart(2));
    EXPECT_FALSE(RunFormatAssistantBeforePrint(script.Text()));
    EXPECT_EQ(display.Selection().start, 0);
    EXPECT_EQ(display.Selection().end, 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(SVFormatAssistantTest, ACleanScriptPrints)
{
    ScriptBuilder script({{"SH", "INT. HOUSE"}, {"C", "JOHN"}, {"D", "|Hi."}, {"A", "End."}});
    FindTestDisplay display(script.Text());
    // The dump taken before the check shows that the pass only reads the script and corrects
    // nothing.
    const std::string before = script.Dump();
    EXPECT_TRUE(RunFormatAssistantBeforePrint(script.Text()));
    EXPECT_EQ(script.Dump(), before);
    EXPECT_EQ(shown, 0);
}

// The check works on the display of the printed text only: a script in the front window that is
// not the printed one is not looked at, and without a display of it nothing is checked.
TEST_F(SVFormatAssistantTest, ThePrePrintCheckLooksOnlyAtThePrintedText)
{
    ScriptBuilder printed(kThreeProblems);
    ScriptBuilder front({{"SH", "INT. HOUSE"}, {"A", " |Spaced."}});
    {
        // Only the front script has a display here. The printed one has three problems but no
        // display, so it prints and no panel opens.
        FindTestDisplay display(front.Text());
        EXPECT_TRUE(RunFormatAssistantBeforePrint(printed.Text()));
        EXPECT_EQ(shown, 0);
    }
    EXPECT_TRUE(RunFormatAssistantBeforePrint(printed.Text()));
    // Passing a null pane has the same result as passing none: there is nothing to check on, so
    // the printing goes ahead.
    EXPECT_TRUE(RunFormatAssistantBeforePrint(printed.Text(), nullptr));

    FindTestDisplay display(front.Text());
    TestTextPane printedPane(printed.Text());
    // With a pane of the printed text handed over, the check uses it although the display shows
    // the other script, so the problems are found and the panel opens.
    EXPECT_FALSE(RunFormatAssistantBeforePrint(printed.Text(), &printedPane));
    EXPECT_EQ(shown, 1);
}

TEST_F(SVFormatAssistantTest, TheRegisteredCheckIsThePrePrintPass)
{
    // The registered check is held in a shared instance, so the test resets it at its end to keep
    // it from running in later tests.
    RegisterFormatAssistantPrePrintCheck();
    ScriptBuilder script(kThreeProblems);
    FindTestDisplay display(script.Text());
    ASSERT_TRUE(SVPrePrintCheck::GetInstance());
    EXPECT_FALSE(SVPrePrintCheck::GetInstance()->Run(script.Text()));
    SVPrePrintCheck::Reset();
}

TEST_F(SVFormatAssistantTest, TheOptionsDialogStoresBothChoicesOnOkOnly)
{
    // The stored choices are the opposite of the dialog's in both fields, so a store on the wrong
    // answer or a swap of the two fields shows up.
    stored.runFormatAssistant = true;
    stored.runFormatAssistantAsk = false;
    dialog.scan = false;
    dialog.ask = true;
    // With the answer 1 the stored options stay as they were, though the dialog was still filled
    // from them: shown scan is true and shown ask is false.
    dialog.answer = 1;
    ShowFormatAssistantOptions();
    EXPECT_TRUE(dialog.shownScan);
    EXPECT_FALSE(dialog.shownAsk);
    EXPECT_TRUE(stored.runFormatAssistant);
    EXPECT_FALSE(stored.runFormatAssistantAsk);

    // The answer 0 is the one that stores: both options now take the dialog's values, false and
    // true.
    dialog.answer = 0;
    ShowFormatAssistantOptions();
    EXPECT_FALSE(stored.runFormatAssistant);
    EXPECT_TRUE(stored.runFormatAssistantAsk);
}

} // namespace
