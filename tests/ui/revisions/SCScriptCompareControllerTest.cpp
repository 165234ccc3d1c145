/*
 * Drives the command that compares the open script with a file chosen in a panel, through to the
 * result document, an alert or nothing. A test opens a script, queues an answer for the panel and
 * then performs the command, in that order, because the panel is answered while the command runs.
 * The answer leaves the panel's message in the fixture, so a test can check it afterwards.
 * Outcomes are read from the controller's open documents and the recorded alerts.
 */
#include "ui/revisions/SCScriptCompareController.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCSPDocument.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "ui/documents/DocumentWindowsTest.h"

#include <QFileDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kCompareScripts = 1103;

class CompareScriptsTest : public DocumentWindowsTest {
protected:
    // The writer chooses the file in the Compare Scripts panel.
    void ChooseInPanel(const std::string& path) {
        // The path is captured by value because the answer runs after this method has returned. A
        // failed ASSERT_NE in it leaves only the lambda, not the test.
        presenter->answers.push_back([this, path](QDialog& dialog) {
            auto* panel = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->objectName().toStdString(), "compareScriptsPanel");
            EXPECT_EQ(panel->nameFilters(), QStringList{QStringLiteral("*.svx")});
            const auto* message = panel->findChild<QLabel*>(QStringLiteral("compareScriptsMessage"));
            panelMessage = message ? message->text().toStdString() : std::string();
            panel->selectFile(QString::fromStdString(path));
            // QFileDialog declares accept() protected, while QDialog's is public; the call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(panel)->accept();
        });
    }
    bool Run() {
        const bool ran = road.PerformCommandWithID(kCompareScripts);
        Settle();
        return ran;
    }
    // Gives the first open document other than the current one, or null if there is none. The
    // answer is unambiguous only with two documents open, so the caller checks that count first.
    SCNSDocument* ResultOf(const SCNSDocument* current) const {
        for (SCNSDocument* open : controller->GetOpenDocuments())
            if (open != current)
                return open;
        return nullptr;
    }

    std::string panelMessage;
};

TEST_F(CompareScriptsTest, CompareScriptsOpensTheChangesDocumentOfTwoSavedScripts) {
    SCNSDocument* current = OpenScript("Pilot.svx", "We go home now.");
    ASSERT_NE(current, nullptr);
    const std::string other = Write("Pilot B.svx", ScriptXML("We go out now."));
    ChooseInPanel(other);
    ASSERT_TRUE(Run());
    ASSERT_EQ(controller->GetOpenDocuments().size(), 2u);
    EXPECT_NE(panelMessage.find("\"Pilot.svx\""), std::string::npos) << panelMessage;
    SCNSDocument* result = ResultOf(current);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ScriptTextOf(result), "We go home out now.");
    EXPECT_EQ(ScriptTextOf(current), "We go home now.");
    SCDocumentWindow* window = WindowObjectOf(result);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Pilot Changes");
    EXPECT_TRUE(QtWindowOf(result)->isVisible());
    const auto* platform = dynamic_cast<const SCSPDocument*>(result->GetSCDocument());
    const SVSPText& text = *platform->GetSPDocument()->GetScriptText();
    // Offsets into "We go home out now.": "We go " fills 0 to 5, so "home" starts at 6, and "out"
    // follows its space at 11. "home" is only in the open script and "out" only in the chosen one.
    const int home = 6;
    const int out = 11;
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(home, home + 1)).GetTextColor(), SVColor(65535, 0, 0));
    EXPECT_TRUE(text.GetFontSpec(SVRangeSpec(home, home + 1)).GetStyle() & 0x800);
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(out, out + 1)).GetTextColor(), SVColor(0, 0, 65535));
    EXPECT_EQ(text.GetFontSpec(SVRangeSpec(0, 1)).GetTextColor(), SVColor(0, 0, 0));
}

TEST_F(CompareScriptsTest, AnUnreadableChosenFileGivesTheAlertAndNoResult) {
    SCNSDocument* current = OpenScript("Pilot.svx", "We go home now.");
    ASSERT_NE(current, nullptr);
    const std::string whole = ScriptXML("We go out now.");
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), ScriptXML("Notes.", 6, false, "Text")}) {
        const std::string path = Write("broken.svx", bytes);
        // Emptied on each pass, so the count of one below covers this input alone.
        dialogs->alerts.clear();
        // The window the writer works in is active again once the last panel is gone.
        QtWindowOf(current)->activateWindow();
        (void)QTest::qWaitForWindowActive(QtWindowOf(current));
        Settle();
        ChooseInPanel(path);
        // True even though the comparison fails: the result does not report whether a document was
        // made.
        EXPECT_TRUE(Run());
        EXPECT_EQ(controller->GetOpenDocuments().size(), 1u) << "no result document";
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, sv::GetString(SVStringID(sv::strings::kAdditionalSet, 369)));
    }
}

TEST_F(CompareScriptsTest, ACancelledPanelDoesNothing) {
    SCNSDocument* current = OpenScript("Pilot.svx", "We go home now.");
    ASSERT_NE(current, nullptr);
    presenter->titles.clear();
    // No answer is queued here, which stands for cancelling; the single title shows that the panel
    // did appear.
    EXPECT_TRUE(Run());
    EXPECT_EQ(presenter->titles.size(), 1u);
    EXPECT_EQ(controller->GetOpenDocuments().size(), 1u);
}

} // namespace
