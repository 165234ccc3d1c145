// File → Print of a script in the interactive program (the scenes from the window's menu), through Qt's real print dialog to a PDF
// file: the Scrivora tab's scene range prints exactly the pages the whole script prints for those
// scenes.
#include "ui/launch/LaunchTestSupport.h"

#include "model/documents/SVSPDocument.h"
#include "model/pagination/printing/SVSceneRanges.h"
#include "platform/SCPrintDialogAnswers.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/print/SCPrintOptions.h"
#include "support/SVBuildTreePaths.h"
#include "support/SVPdfPageTexts.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/printing/SCPrintDialogs.h"
#include "ui/printing/SCScreenplayPrintAccessory.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// File → Print.
constexpr int kPrint = 9;

// The labels of a page range text ("3,4,5").
std::vector<std::string> Labels(const std::string& range) {
    std::vector<std::string> labels;
    std::size_t start = 0;
    // The comparison includes the end of the text, so an empty text yields one empty label and
    // "3," yields "3" and an empty one.
    while (start <= range.size()) {
        // For "3,4,5" the commas at 1 and 3 give "3" and "4". From position 4 no comma is found,
        // min turns npos into the length 5, and "5" is cut. The start then becomes 6 and the loop
        // ends.
        const std::size_t comma = std::min(range.find(',', start), range.size());
        labels.push_back(range.substr(start, comma - start));
        start = comma + 1;
    }
    return labels;
}

TEST(ScriptPrintLaunchTest, PrintingScenesOfAScriptWritesExactlyThoseScenesPages) {
    const SVTempFolder folder;
    const std::string script = folder.File("Sample Script.svx");
    fs::copy_file(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx", script);
    const std::string whole = folder.File("whole.pdf");
    const std::string scenes = folder.File("scenes.pdf");
    std::string range;
    std::string jobName;
    bool printEnabled = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script);
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        // A missing document or one of another kind ends the program with status 2, which fails
        // the status check instead of crashing on a null pointer.
        if (!platform)
            return QCoreApplication::exit(2);
        SVSPDocument& core = *platform->GetSPDocument();
        // No Format Assistant check before printing here.
        SCPrintOptions::SetRunFormatAssistant(false);
        // The pages expected for scenes 2 to 3, worked out from the script itself. No value
        // becomes an empty text, which is asserted against before the labels are parsed.
        range = sv::ScenesToPageRange("2-3", *core.GetScript()).value_or("");
        // The cast isn't checked at run time, so the presenter installed during the launch must
        // really be an SCAnsweringPresenter.
        auto& presenter = static_cast<SCAnsweringPresenter&>(*SCModalPresenter::GetInstance());
        // The answer is queued before the print that uses it, because the dialog is answered while
        // the print call is running. This one also notes the job name from the printer.
        presenter.answers.push_back(sv::test::PrintToFile(QString::fromStdString(whole), [&](QPrintDialog& panel) {
            jobName = panel.printer()->docName().toStdString();
        }));
        sv::ui::PrintDocument(core);
        // If the pane or its field isn't found, nothing is typed and the whole script would be
        // printed. The page count check after the launch catches that, since the whole script must
        // have more pages than the range.
        presenter.answers.push_back(sv::test::PrintToFile(QString::fromStdString(scenes), [](QPrintDialog& panel) {
            if (auto* pane = panel.findChild<SCScreenplayPrintAccessory*>()) {
                if (auto* field = pane->findChild<QLineEdit*>(QStringLiteral("customSceneRange")))
                    QTest::keyClicks(field, QStringLiteral("2-3"));
            }
        }));
        // The scenes through File → Print of the script's window, as the writer chooses it.
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();
        QAction* print = road.GetRegistry().Find(kPrint);
        QMenu* file = nullptr;
        // Hidden windows and those that aren't main windows are passed over. The window is
        // activated and its text focused first, so that the menu command meets the state it has
        // when a writer is working in the script.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<QMainWindow*>(window);
            if (!shown || !shown->isVisible())
                continue;
            shown->activateWindow();
            (void)QTest::qWaitForWindowActive(shown);
            if (auto* text = shown->findChild<SCGalleyTextView*>())
                text->setFocus();
            file = sv::ui::menus::FindMenu(shown->menuBar(), sv::ui::menus::kFileMenu);
        }
        // Checks that the registered print action is the very one in this window's File menu. If
        // it isn't, printEnabled stays false and the test fails.
        if (file && print && file->actions().contains(print)) {
            // Sent before isEnabled is read, so that a menu which refreshes its items on showing
            // has done so.
            Q_EMIT file->aboutToShow();
            printEnabled = print->isEnabled();
            print->trigger();
        }
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(printEnabled);
    EXPECT_EQ(jobName, "Sample Script");
    const std::vector<std::string> all = PdfPageTexts(whole);
    const std::vector<std::string> printed = PdfPageTexts(scenes);
    ASSERT_FALSE(range.empty());
    const std::vector<std::string> labels = Labels(range);
    // Without further pages in the whole script, a print that ignored the range could pass.
    ASSERT_GT(all.size(), labels.size());
    ASSERT_EQ(printed.size(), labels.size()) << range;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Labels count pages from 1 and the vector from 0, so label "3" is compared with all[2].
        // The bound is asserted before the index is used.
        const std::size_t page = static_cast<std::size_t>(std::stoi(labels[i]));
        ASSERT_LE(page, all.size());
        EXPECT_EQ(printed[i], all[page - 1]) << "page " << labels[i];
    }
}

} // namespace
