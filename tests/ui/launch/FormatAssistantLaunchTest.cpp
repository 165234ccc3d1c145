// The Format Assistant as a writer meets it in the running program: Tools → Format Assistant on a
// script with an empty Action opens the panel at that problem, and Fix removes the paragraph.
#include "ui/launch/LaunchTestSupport.h"

#include "model/formatassistant/SVProofreader.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "support/SVShortScene.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Opens a small script with one empty paragraph in the running program, sends the Format Assistant
// command and presses the panel's fix button. The lambda given to RunLaunch records the panel's
// message before and after the click, then the paragraphs left in the document, and the
// expectations compare them after the loop has ended. The script window must be active and its
// view focused before the command is sent.
constexpr int kFormatAssistant = 1415;

// The empty paragraph stands between two filled ones, so the result shows both that it went and
// that its neighbours stayed.
constexpr char kScriptWithEmptyAction[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n"
                                          "  <Content>\n"
                                          "    <Paragraph Type=\"Scene Heading\">\n"
                                          "      <Text>INT. KITCHEN - DAY</Text>\n"
                                          "    </Paragraph>\n"
                                          "    <Paragraph Type=\"Action\">\n"
                                          "      <Text></Text>\n"
                                          "    </Paragraph>\n"
                                          "    <Paragraph Type=\"Action\">\n"
                                          "      <Text>She waits.</Text>\n"
                                          "    </Paragraph>\n"
                                          "  </Content>\n"
                                          "</Scrivora>\n";

// Looks only among visible windows, so a panel that exists but is hidden counts as not found and
// gives null.
QWidget* FormatAssistantPanel() {
    for (QWidget* window : VisibleWindows()) {
        if (window->objectName() == QStringLiteral("FormatAssistantPanel"))
            return window;
    }
    return nullptr;
}

} // namespace

TEST(FormatAssistantLaunchTest, ThePanelFixesAnEmptyParagraphOfTheFrontScript) {
    const SVTempFolder folder;
    const std::string script = folder.File("Kitchen.svx");
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the launch reads it. Binary mode keeps the line ends as written.
    std::ofstream(script, std::ios::binary) << kScriptWithEmptyAction;

    std::string shown;
    std::string afterFix;
    std::vector<std::string> texts;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        SCNSDocument* document = documents.FindDocumentForPath(script);
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        QWidget* window = nullptr;
        for (QWidget* candidate : VisibleWindows()) {
            if (qobject_cast<SCScrivoraDocumentWindow*>(candidate))
                window = candidate;
        }
        auto* view = window ? window->findChild<SCGalleyTextView*>() : nullptr;
        if (!platform || !view)
            return QCoreApplication::exit(2);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        view->setFocus();
        // Lets the pending activation and focus events be handled before the command is sent.
        QApplication::processEvents();

        launch.GetApplication().GetCommandRoad().PerformCommandWithID(kFormatAssistant);
        QWidget* panel = FormatAssistantPanel();
        // Without a panel both messages stay empty, but the run still collects the paragraphs and
        // quits in the normal way.
        if (panel) {
            shown = panel->findChild<QLabel*>("violation")->text().toStdString();
            panel->findChild<QPushButton*>("fixButton")->click();
            // Read from the same label right after the click, so the fix must update the panel
            // before the click returns.
            afterFix = panel->findChild<QLabel*>("violation")->text().toStdString();
        }
        // Read from the document itself, not from what the view or the panel displays.
        for (const sv::test::ScriptParagraph& paragraph : sv::test::ParagraphsOf(*platform->GetSPDocument()))
            texts.push_back(paragraph.text);
        document->UpdateChangeCount(2); // quits without the save question
        launch.RequestQuit();
    });

    EXPECT_EQ(status, 0);
    // The expected messages are looked up in the proofreader by number, so rewording them there
    // doesn't break the test.
    EXPECT_EQ(shown, SVProofreader::Text(515));
    EXPECT_EQ(afterFix, SVProofreader::Text(522));
    // Three paragraphs went in and two remain, in their old order.
    EXPECT_EQ(texts, (std::vector<std::string>{"INT. KITCHEN - DAY", "She waits."}));
}
