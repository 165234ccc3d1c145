/*
 * Runs the format assistant's panel over small scripts, through its calls, its buttons and window
 * events sent to it. A pass shows one problem at a time in GetProblem(): Fix mends it and moves
 * on, Ignore moves on without a change, and Next looks for the following one. Open() has to come
 * before the panel is shown, as a panel without a document in front gets no pass. The rule boxes
 * keep their state in preferences, which the fixture holds apart for each test.
 */
#include "ui/find/SCFormatAsstController.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/find/FindTestDisplay.h"
#include "model/formatassistant/SVProofreader.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"
#include "platform/windows/SCNSWindow.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedPreferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the expected message from the proofreader by its index, so the tests do not repeat its
// wording.
std::string T(int index) { return SVProofreader::Text(index); }

constexpr int kInitialSpace = 513;
constexpr int kEmptyElement = 515;
constexpr int kFinished = 522;

// A script document in front of a display over the text of a script, and preferences of its own.
class SCFormatAsstControllerTest : public GalleyEngineFixture {
protected:
    // The document gets a one-heading script of its own. It is released from the temporary builder
    // so that it outlives this statement. The text that the panel checks is the other one, built
    // by Open().
    SCFormatAsstControllerTest() : platform(std::make_unique<SVSPDocument>()) {
        Document().SetScript(ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}}).ReleaseScript());
    }

    // The script has to be made first, because the display is built over its text.
    void Open(const std::vector<ScriptRow>& rows) {
        script = std::make_unique<ScriptBuilder>(rows);
        display = std::make_unique<FindTestDisplay>(script->Text(), &Document());
    }
    // The cast is unchecked and relies on the constructor having put an SVSPDocument into the
    // platform document.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    // sendEvent delivers at once, so the panel has handled the event on return and the event can
    // live on the stack.
    void Send(SCFormatAsstController& panel, QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(panel.GetWindow().GetWindow(), &event);
    }
    // Each rule's check box has the rule's key as its object name.
    static QCheckBox* Rule(SCFormatAsstController& panel, const char* key) {
        return panel.GetWindow().GetWindow()->findChild<QCheckBox*>(key);
    }

    SVScopedPreferences preferences;
    SVFakePlatformDocument platform;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<FindTestDisplay> display;
};

TEST_F(SCFormatAsstControllerTest, AllRulesAreOnAtFirstUseAndKeptAfterwards) {
    {
        SCFormatAsstController panel;
        for (const char* key : SCFormatAsstController::kRuleKeys) {
            EXPECT_TRUE(Rule(panel, key)->isChecked()) << key;
            // Tells a value that was written from a mere default: the first panel must have stored
            // its rules as on.
            bool stored = false;
            EXPECT_TRUE(SVPreferences().GetBool(SCFormatAsstController::RulePreferenceKey(key), stored)) << key;
            EXPECT_TRUE(stored) << key;
        }
        // The panel ends with this block, so the next one can know of the change only from the
        // preferences.
        Rule(panel, "noConsecDlg")->setChecked(false);
    }
    SCFormatAsstController panel;
    EXPECT_FALSE(Rule(panel, "noConsecDlg")->isChecked());
    EXPECT_TRUE(Rule(panel, "noInitialSpace")->isChecked());
}

TEST_F(SCFormatAsstControllerTest, FixMendsTheProblemAndShowsTheNextAtOnce) {
    // Two problems are planted: the empty action, and the blank before "He goes.".
    Open({{"SH", "|INT. HOUSE - DAY"}, {"A", ""}, {"A", " He goes."}, {"A", "End."}});
    SCFormatAsstController panel;
    panel.Show();
    EXPECT_EQ(panel.GetProblem().violation, T(kEmptyElement));
    EXPECT_TRUE(panel.GetProblem().canFix);
    EXPECT_TRUE(panel.GetProblem().hasError);

    panel.GetWindow().GetWindow()->findChild<QPushButton*>("fixButton")->click();
    EXPECT_EQ(panel.GetProblem().violation, T(kInitialSpace));
    EXPECT_TRUE(panel.GetProblem().canNext);

    panel.Fix();
    // The closing message uses the same field as a problem does, so hasError, not a filled
    // violation, tells whether there is something to mend.
    EXPECT_EQ(panel.GetProblem().violation, T(kFinished));
    EXPECT_FALSE(panel.GetProblem().hasError);
    EXPECT_FALSE(panel.GetProblem().canNext);
    EXPECT_FALSE(panel.GetProblem().canFix);
    // The first fix removed the empty paragraph, leaving three of four, and the second removed the
    // leading blank.
    EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A|He goes. / A|End.");

    // A rule switched on may find what it missed: Next comes back.
    Rule(panel, "charPrecedeDlg")->setChecked(false);
    // The box was already on, and Qt signals a check box only when its state changes, so it is
    // switched off first.
    Rule(panel, "charPrecedeDlg")->setChecked(true);
    EXPECT_TRUE(panel.GetProblem().canNext);
}

TEST_F(SCFormatAsstControllerTest, IgnoreSkipsTheProblemToTheNext) {
    Open({{"SH", "|INT. HOUSE - DAY"}, {"A", ""}, {"A", " He goes."}});
    SCFormatAsstController panel;
    panel.Show();
    ASSERT_EQ(panel.GetProblem().violation, T(kEmptyElement));
    panel.Ignore();
    EXPECT_EQ(panel.GetProblem().violation, T(kInitialSpace));
    // Both problems are still in the text: ignoring moves the pass and leaves the script as it
    // was.
    EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A| / A| He goes.");
}

TEST_F(SCFormatAsstControllerTest, DeactivationEmptiesTheDisplayAndActivationStartsANewPass) {
    Open({{"SH", "|INT. HOUSE - DAY"}, {"A", ""}, {"A", "End."}});
    SCFormatAsstController panel;
    panel.Show();
    ASSERT_EQ(panel.GetProblem().violation, T(kEmptyElement));
    EXPECT_TRUE(panel.KeepsTagModeOff());

    Send(panel, QEvent::WindowDeactivate);
    EXPECT_TRUE(panel.GetProblem().violation.empty());
    EXPECT_TRUE(panel.GetProblem().correction.empty());
    EXPECT_FALSE(panel.GetProblem().hasError);
    EXPECT_FALSE(panel.GetProblem().canNext);

    Send(panel, QEvent::WindowActivate);
    // Activation makes a new pass but shows nothing yet; the first problem appears on Next, and it
    // is the same one because nothing was mended.
    EXPECT_TRUE(panel.HasPass());
    EXPECT_TRUE(panel.GetProblem().canNext);
    EXPECT_TRUE(panel.GetProblem().violation.empty());
    panel.Next();
    EXPECT_EQ(panel.GetProblem().violation, T(kEmptyElement));

    // Tag mode is held off only while the panel is open, so closing the window has to let go of
    // it.
    panel.GetWindow().GetWindow()->close();
    EXPECT_FALSE(panel.KeepsTagModeOff());
}

// Open() is not called, so the three calls below run with no pass to work on and must leave the
// problem empty.
TEST_F(SCFormatAsstControllerTest, WithoutAFrontDocumentTheButtonsDoNothing) {
    SCFormatAsstController panel;
    panel.Show();
    EXPECT_FALSE(panel.HasPass());
    panel.Fix();
    panel.Ignore();
    panel.Next();
    EXPECT_TRUE(panel.GetProblem().violation.empty());
    EXPECT_FALSE(panel.GetProblem().canNext);
}

} // namespace
