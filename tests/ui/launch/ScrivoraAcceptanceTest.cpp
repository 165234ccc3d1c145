// The program as a writer meets it, in process through the interactive launch: a script named on
// the command line opens into its window, a short scene is typed into it with real key events,
// Ctrl+S saves it, Ctrl+W closes it, the document controller opens it again with the scene's
// four elements, and File → Save as PDF through the menu writes the PDF that the panel is given.
#include "ui/launch/LaunchTestSupport.h"

#include "model/documents/SVSPDocument.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "support/SVPdfPageTexts.h"
#include "support/SVShortScene.h"
#include "support/SVShortcutClick.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNewDocument = 1776;
constexpr int kSaveAsPDF = 90127;

using sv::test::kEmptySceneHeadingScript;

SCScrivoraDocumentWindow* ScriptWindowOf(const SCNSDocument* document) {
    for (QWidget* window : VisibleWindows()) {
        auto* documentWindow = qobject_cast<SCScrivoraDocumentWindow*>(window);
        if (documentWindow && document &&
            documentWindow->windowTitle().contains(QString::fromStdString(document->GetNameOfFile())))
            return documentWindow;
    }
    return nullptr;
}

} // namespace

TEST(ScrivoraAcceptanceTest, AWriterTypesAShortSceneSavesClosesReopensAndSavesItAsPDF) {
    const SVTempFolder folder;
    const std::string script = folder.File("Kitchen.svx");
    std::ofstream(script, std::ios::binary) << kEmptySceneHeadingScript;
    const std::string pdf = folder.File("Kitchen.pdf");

    bool typedInWindow = false;
    bool savedByShortcut = false;
    bool closedByShortcut = false;
    std::vector<sv::test::ScriptParagraph> reopened;
    bool savedAsPDF = false;
    bool panelAnswered = false;
    bool unchangedBySavingAsPDF = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        SCNSDocument* document = documents.FindDocumentForPath(script);
        SCScrivoraDocumentWindow* window = ScriptWindowOf(document);
        auto* view = window ? window->findChild<SCGalleyTextView*>() : nullptr;
        if (!view)
            return QCoreApplication::exit(2);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        view->setFocus();
        QApplication::processEvents();

        sv::test::TypeShortScene(view);
        typedInWindow = document->IsDocumentEdited();
        ClickShortcut(view, Qt::Key_S, Qt::ControlModifier);
        savedByShortcut = !document->IsDocumentEdited();

        // A new document keeps the program running while the script's window closes.
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();
        road.PerformCommandWithID(kNewDocument);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        view->setFocus();
        ClickShortcut(view, Qt::Key_W, Qt::ControlModifier);
        closedByShortcut = Await([&] { return !documents.FindDocumentForPath(script); });

        SCNSDocument* again = documents.OpenDocumentWithContentsOfURL(script, true);
        auto* platform = again ? dynamic_cast<SCSPDocument*>(again->GetSCDocument()) : nullptr;
        if (platform)
            reopened = sv::test::ParagraphsOf(*platform->GetSPDocument());

        // File → Save as PDF from the reopened script's menu bar, the panel answered as a writer would.
        SCScrivoraDocumentWindow* shown = ScriptWindowOf(again);
        if (shown) {
            shown->activateWindow();
            (void)QTest::qWaitForWindowActive(shown);
            if (auto* text = shown->findChild<SCGalleyTextView*>())
                text->setFocus();
            QMenu* file = sv::ui::menus::FindMenu(shown->menuBar(), sv::ui::menus::kFileMenu);
            QAction* item = road.GetRegistry().Find(kSaveAsPDF);
            if (file && item && file->actions().contains(item)) {
                Q_EMIT file->aboutToShow();
                SCScriptedSavePanel panel(pdf);
                if (item->isEnabled())
                    item->trigger();
                panelAnswered = panel.answered;
                savedAsPDF = std::ifstream(pdf).good();
                unchangedBySavingAsPDF = !again->IsDocumentEdited();
            }
        }
        launch.RequestQuit();
    });

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(typedInWindow);
    EXPECT_TRUE(savedByShortcut);
    EXPECT_TRUE(closedByShortcut);
    EXPECT_EQ(reopened, sv::test::ShortSceneParagraphs());
    EXPECT_TRUE(panelAnswered);
    EXPECT_TRUE(unchangedBySavingAsPDF);
    ASSERT_TRUE(savedAsPDF);
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages.front();
    EXPECT_NE(page.find(sv::test::kSceneHeading), std::string::npos) << page;
    // The typed action and speech print as they were typed, in their elements' font: not in the
    // capitals of the heading or the name before them.
    EXPECT_NE(page.find(sv::test::kSceneAction), std::string::npos) << page;
    // The speech is wider than its column: it is looked for in the words of its first line.
    EXPECT_NE(page.find("Somebody left the back door"), std::string::npos) << page;
    EXPECT_EQ(page.find("SOMEBODY"), std::string::npos) << page;
    EXPECT_EQ(page.find("RAIN DRUMS"), std::string::npos) << page;
}
