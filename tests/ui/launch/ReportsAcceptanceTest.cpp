// Every report of the sample script as a writer makes it in the running program: chosen from
// the script window's Reports items, generated from its dialog by OK into a new window named
// after the script and the report, saved as a script file and reopened equal; the scene report
// also saved as PDF through the menu, its title line on the page.
#include "ui/launch/LaunchTestSupport.h"

#include "core/files/SVFile.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVReportKinds.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/SVBuildTreePaths.h"
#include "support/SVPdfPageTexts.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/reports/SCReportDialogController.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace reports_acceptance {

// Looked up in the command registry during the scene report's pass, so the PDF is made by
// triggering the menu action and not by calling an export function.
constexpr int kSaveReportAsPDF = 90127;

// Reads in binary mode so that no line ending is translated, which the byte for byte comparison of
// saved files relies on. A file that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Any missing link on the way from document to platform document to window to widget gives null,
// so callers can use the result as a test for a document that is really on screen.
QWidget* WindowOf(const SCNSDocument* document) {
    const SCDocument* platform = document ? document->GetSCDocument() : nullptr;
    const SCWindow* window = platform ? platform->GetDocumentWindow() : nullptr;
    return window ? window->GetWidget() : nullptr;
}

// The result of the wait is dropped on purpose: a window that does not become active does not stop
// the run here, and shows up later as a disabled item or a missing dialog.
void Activate(QWidget* window) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    QApplication::processEvents();
}

// Covers the whole text, from 0 to its size. A null document, or one that is not a galley
// document, gives an empty string, which the final check for non-empty text then reports.
std::string TextOf(const SCNSDocument* document) {
    const SCDocument* platform = document ? document->GetSCDocument() : nullptr;
    const auto* galley = platform ? dynamic_cast<const SVGalleyDocument*>(platform->GetDocument()) : nullptr;
    const SVMultiPageText* text = galley ? galley->GetMultiPageText() : nullptr;
    return text ? text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0) : std::string();
}

// What one report came to.
struct Made {
    // The defaults describe a report that failed: a pass that stops early still stores its entry,
    // and the expectations after the launch fail for that kind alone.
    int kind = 0;
    std::string title;
    std::string text;
    bool dialogShown = false;
    bool savedAndReopenedEqual = false;
};

} // namespace reports_acceptance

using namespace reports_acceptance;

TEST(ReportsAcceptanceTest, EveryReportOfTheSampleScriptIsMadeFromItsMenuItemSavedAndReopenedEqual) {
    const SVTempFolder folder;
    const std::string script = folder.File("Sample Script.svx");
    // The stream is a temporary, destroyed at the end of this statement, so the copy is flushed
    // and closed before the launch opens it. Working on a copy keeps the sample in the source tree
    // untouched.
    std::ofstream(script, std::ios::binary) << Bytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx");
    const std::string pdf = folder.File("Scene Report.pdf");
    // Each value serves both as the report's kind and as the id of the command that opens its
    // dialog.
    const std::vector<int> kinds{sv::reports::kSceneReport,     sv::reports::kScriptNoteReport,
                                 sv::reports::kScriptReport,    sv::reports::kCharacterReport,
                                 sv::reports::kLocationReport,  sv::reports::kCastReport,
                                 sv::reports::kStatisticsReport, sv::reports::kTagsReport};
    std::vector<Made> made;
    bool pdfWritten = false;
    std::string sceneTitleLine;
    // The callback only collects results in the captured locals; the expectations run after the
    // launch has returned. Leaving with code 2 makes the status check fail and leaves the list of
    // results empty.
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();
        SCNSDocument* source = documents.FindDocumentForPath(script);
        QWidget* scriptWindow = WindowOf(source);
        if (!scriptWindow)
            return QCoreApplication::exit(2);
        for (const int kind : kinds) {
            Made report;
            report.kind = kind;
            // The previous pass may have left a report's window in front, so the script's window
            // is brought back before its menu item is validated and the dialog's parent is
            // compared with it.
            Activate(scriptWindow);
            QAction* item = road.GetRegistry().Find(kind);
            // The pass is only scheduled here; events are processed before the enabled state is
            // read, so that it reflects the window just activated.
            road.ScheduleValidationPass();
            QApplication::processEvents();
            if (item && item->isEnabled())
                item->trigger();
            QApplication::processEvents();
            auto* dialog = dynamic_cast<SCReportDialogController*>(QApplication::activeModalWidget());
            report.dialogShown = dialog && dialog->parentWidget() == scriptWindow;
            // An entry is stored even without a dialog, so the list keeps one entry per kind and
            // the size check still holds.
            if (!dialog) {
                made.push_back(report);
                continue;
            }
            dialog->GetOKButton()->click();
            QApplication::processEvents();
            SCNSDocument* written = documents.GetFrontDocument();
            // If OK opened no new document, the script is still in front; the title and text then
            // stay empty.
            if (written != source && WindowOf(written)) {
                report.title = WindowOf(written)->windowTitle().toStdString();
                report.text = TextOf(written);
                const std::string first = folder.File("report " + std::to_string(kind) + ".svx");
                const std::string second = folder.File("again " + std::to_string(kind) + ".svx");
                if (documents.SaveDocumentTo(*written, first, SCNSDocument::kNativeType)) {
                    SCNSDocument* reopened = documents.OpenDocumentWithContentsOfURL(first, false);
                    // The reopened report holds the same text; its file, saved and read once more,
                    // stays byte for byte the same.
                    SCNSDocument* third = nullptr;
                    const std::string last = folder.File("last " + std::to_string(kind) + ".svx");
                    // The order matters, as each step needs the one before and the chain stops at
                    // the first failure, leaving the third document null. The bytes compared are
                    // those of the second and last files, both written from a reopened document;
                    // the first save is compared by text only.
                    report.savedAndReopenedEqual =
                        reopened && TextOf(reopened) == report.text &&
                        documents.SaveDocumentTo(*reopened, second, SCNSDocument::kNativeType) &&
                        (third = documents.OpenDocumentWithContentsOfURL(second, false)) != nullptr &&
                        TextOf(third) == report.text &&
                        documents.SaveDocumentTo(*third, last, SCNSDocument::kNativeType) && Bytes(second) == Bytes(last);
                    if (third)
                        documents.CloseWithoutSaving(*third);
                    if (reopened)
                        documents.CloseWithoutSaving(*reopened);
                }
                if (kind == sv::reports::kSceneReport) {
                    // Paragraphs end in a carriage return, so "Title\rBody" gives "Title"; with no
                    // carriage return the whole text is taken.
                    sceneTitleLine = report.text.substr(0, report.text.find('\r'));
                    QWidget* window = WindowOf(written);
                    Activate(window);
                    QAction* saveAsPDF = road.GetRegistry().Find(kSaveReportAsPDF);
                    road.ScheduleValidationPass();
                    QApplication::processEvents();
                    // Has to exist before the action is triggered, since it supplies the path
                    // during the save, and its answered flag shows that the panel was really
                    // asked.
                    SCScriptedSavePanel panel(pdf);
                    if (saveAsPDF && saveAsPDF->isEnabled())
                        saveAsPDF->trigger();
                    pdfWritten = panel.answered && std::ifstream(pdf).good();
                }
            }
            made.push_back(report);
        }
        // The reports are left unsaved: closed without the question, then the program quits.
        for (SCNSDocument* open : documents.GetOpenDocuments()) {
            // The script itself stays open, leaving the quit to deal with it.
            if (open != source)
                documents.CloseWithoutSaving(*open);
        }
        launch.RequestQuit();
    });

    EXPECT_EQ(status, 0);
    // Stops here if the callback left early; otherwise the loop below would pass without checking
    // a single report.
    ASSERT_EQ(made.size(), kinds.size());
    for (const Made& report : made) {
        SCOPED_TRACE(report.kind);
        EXPECT_TRUE(report.dialogShown);
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. The next check asks for at least one character after it.
        EXPECT_EQ(report.title.rfind("Sample Script - ", 0), 0u) << report.title;
        EXPECT_GT(report.title.size(), std::string("Sample Script - ").size());
        // Every report names itself in its window's title: no text of the string tables is missing
        // (an unused entry of the string tables reads "-").
        EXPECT_EQ(report.title.find(" - -"), std::string::npos) << report.title;
        EXPECT_NE(report.title.back(), '-') << report.title;
        EXPECT_FALSE(report.text.empty());
        EXPECT_TRUE(report.savedAndReopenedEqual);
    }
    ASSERT_TRUE(pdfWritten);
    ASSERT_FALSE(sceneTitleLine.empty());
    const std::vector<std::string> pages = PdfPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    // The title prints in capitals.
    const QString page = QString::fromStdString(pages.front()).toUpper();
    // Both sides are put in capitals, so case cannot cause a mismatch, and only the first page is
    // searched.
    EXPECT_TRUE(page.contains(QString::fromStdString(sceneTitleLine).toUpper())) << sceneTitleLine << "\n" << pages.front();
}
