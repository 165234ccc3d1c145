// File > New from Template in the running program, as a writer goes through it: one of the
// writer's own templates deleted from the dialog, another opened as a new script, and that script
// saved under a name of its own after the save panel refused a name with a slash and the file of
// the other open script.
#include "ui/launch/LaunchTestSupport.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "model/boards/SVListItem.h"
#include "model/documents/SVSPDocument.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/textpanes/SVView.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/views/SCHoverTableView.h"
#include "support/SVBuildTreePaths.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/dialogs/SCNewDocDialogController.h"
#include "ui/boards/SCPlotwallView.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/split/SCSplitView.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace new_from_template_launch {

namespace fs = std::filesystem;

// The writer's templates folder of the run's data folder.
fs::path UserTemplates() { return fs::path(std::getenv("XDG_DATA_HOME")) / "Scrivora" / "Templates"; }

std::string Contents(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

QPoint CellCentre(SCHoverTableView& table, int row, int column) {
    return table.visualRect(table.model()->index(row, column)).center();
}

// File > New from Template from the script's window, its view focused; false when the item did
// not run. Without a script window the view stays null and the launch ends with 2.
bool ChooseNewFromTemplate(SCInteractiveLaunch& launch, SCGalleyTextView*& view) {
    view = ScriptView();
    if (!view) {
        QCoreApplication::exit(2);
        return false;
    }
    FocusScriptView(*view);
    return launch.GetApplication().GetCommandRoad().PerformCommandWithID(90101);
}

// Clicks the template's row in the dialog's list, then Choose, as the writer opens it.
void ChooseRow(SCNewDocDialogController& window, const std::string& file) {
    SCHoverTableView& table = *window.GetTemplateItemsTable();
    const int row = window.GetCatalogue().FindRow(file);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, CellCentre(table, row, SCNewDocDialogController::kTextColumn));
    QTest::mouseClick(window.GetAcceptButton(), Qt::LeftButton);
}

// The same answer for each of count dialogs in turn.
std::deque<SCAnsweringPresenter::Answer> Answers(int count, const SCAnsweringPresenter::Answer& answer) {
    return std::deque<SCAnsweringPresenter::Answer>(static_cast<std::size_t>(count), answer);
}

// Answers the delete question with Delete, as the writer does.
void Confirm(QMessageBox& sheet) {
    EXPECT_EQ(sheet.text(), "Are you sure you want to delete\n\"Old.svxt\"?");
    if (QAbstractButton* remove = sv::test::ButtonTitled(sheet, "Delete"))
        QTest::mouseClick(remove, Qt::LeftButton);
}

// Puts the name into the panel's name field (as pasted: typed, the field's completion would
// change a whole path) and clicks Save.
void TypeAndSave(QFileDialog& panel, const QString& name) {
    auto* field = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
    for (QAbstractButton* button : panel.findChild<QDialogButtonBox*>()->buttons())
        if (panel.findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return QTest::mouseClick(button, Qt::LeftButton);
}

TEST(NewFromTemplateLaunchTest, AWriterDeletesATemplateOpensAnotherAndSavesTheNewScriptUnderItsOwnName) {
    const SVTempFolder folder;
    const std::string hall = WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
    fs::create_directories(UserTemplates());
    const fs::path shipped = fs::path(sv::buildtree::SourceResources()) / "Data/Templates/Script/Screenplay.svxt";
    fs::copy_file(shipped, UserTemplates() / "Mine.svxt", fs::copy_options::overwrite_existing);
    fs::copy_file(shipped, UserTemplates() / "Old.svxt", fs::copy_options::overwrite_existing);

    const std::string hallBefore = Contents(hall);
    bool chose = false;
    bool deleted = false;
    std::size_t documents = 0;
    std::string frontName;
    std::vector<std::string> alerts;
    const std::string saved = folder.File("Pilot.svx");
    const auto NewDocument = [&](QDialog& dialog) {
        auto* window = dynamic_cast<SCNewDocDialogController*>(&dialog);
        if (!window)
            return;
        // The writer's own category, then the stop image of "Old" and Delete in the sheet.
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
        window->SelectCategory(0);
        SCHoverTableView& table = *window->GetTemplateItemsTable();
        const int old = window->GetCatalogue().FindRow("Old.svxt");
        const QPoint stop = CellCentre(table, old, SCNewDocDialogController::kDeleteColumn);
        // The pointer comes over the cell (sent to the table as the window system would).
        QMouseEvent move(QEvent::MouseMove, stop, table.viewport()->mapToGlobal(stop), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &move);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, stop);
        // A sheet opened on the window is answered here; one the platform shows modally comes to
        // the presenter.
        if (QMessageBox* sheet = dialog.findChild<QMessageBox*>(); sheet && sheet->isVisible())
            Confirm(*sheet);
        deleted = Await([] { return !fs::exists(UserTemplates() / "Old.svxt"); });
        ChooseRow(*window, "Mine.svxt");
    };
    const auto SavePanel = [&](QDialog& dialog) {
        auto* panel = qobject_cast<QFileDialog*>(&dialog);
        if (!panel)
            return;
        (void)QTest::qWaitForWindowExposed(&dialog);
        panel->setDirectory(QString::fromStdString(folder.GetPath()));
        TypeAndSave(*panel, QStringLiteral("Act 1/2"));
        TypeAndSave(*panel, QString::fromStdString(hall));
        TypeAndSave(*panel, QString::fromStdString(saved));
    };
    const int status = RunLaunch(
        {"scrivora", hall},
        [&](SCInteractiveLaunch& launch) {
            SCGalleyTextView* view = nullptr;
            chose = ChooseNewFromTemplate(launch, view);
            if (!view)
                return;
            SCDocumentController& controller = launch.GetApp().GetDocumentController();
            documents = controller.GetOpenDocuments().size();
            SCNSDocument* front = controller.GetFrontDocument();
            frontName = front ? front->GetDisplayName() : std::string();
            // Save As on the new script, from its own window.
            SCGalleyTextView* made = nullptr;
            (void)Await([&] {
                for (QWidget* shown : VisibleWindows())
                    if (auto* other = shown->findChild<SCGalleyTextView*>(); other && other != view)
                        made = other;
                return made != nullptr;
            });
            if (made) {
                FocusScriptView(*made);
                launch.GetApplication().GetCommandRoad().PerformCommandWithID(6);
            }
            for (SCNSDocument* document : controller.GetOpenDocuments())
                document->GetSCDocument()->SetModified(false);
            launch.RequestQuit();
        },
        Answers(6, [&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                // The delete question when the platform shows it modally, else an alert.
                if (sv::test::ButtonTitled(*box, "Delete"))
                    return Confirm(*box);
                alerts.push_back(box->text().toStdString());
                return box->accept();
            }
            if (qobject_cast<QFileDialog*>(&dialog))
                return SavePanel(dialog);
            NewDocument(dialog);
        }));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(chose);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(fs::exists(UserTemplates() / "Mine.svxt"));
    EXPECT_EQ(documents, 2u) << "the template opened as a second script";
    EXPECT_NE(frontName.find("Mine"), std::string::npos) << frontName;
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], "A file name cannot contain “/”. Please choose another name.");
    EXPECT_EQ(alerts[1], "The document “Hall.svx” is open, so its file cannot be replaced.");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(Contents(hall), hallBefore) << "the other script's file is left alone";
    fs::remove_all(UserTemplates());
}

TEST(NewFromTemplateLaunchTest, AStructureOpensAsANewScriptWithItsBeatsOnThePlotwall) {
    const SVTempFolder folder;
    const std::string hall = WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
    std::string category;
    std::vector<std::string> titles;
    std::size_t links = 0;
    const int status = RunLaunch(
        {"scrivora", hall},
        [&](SCInteractiveLaunch& launch) {
            SCGalleyTextView* view = nullptr;
            (void)ChooseNewFromTemplate(launch, view);
            if (!view)
                return;
            SCDocumentController& controller = launch.GetApp().GetDocumentController();
            auto* front = controller.GetFrontDocument();
            auto* opened = front ? dynamic_cast<SCSPDocument*>(front->GetSCDocument()) : nullptr;
            const auto board = opened ? std::dynamic_pointer_cast<SVBeatDisplayBoard>(
                                            opened->GetSPDocument()->GetScript()->GetBoard(1, 0))
                                      : nullptr;
            if (board) {
                for (const auto& [type, entry] : board->GetItemMap()) {
                    if (type == SVItemType::PeerLink)
                        ++links;
                    else if (const std::shared_ptr<SVListItem> item = board->FindListItem(entry.id))
                        titles.push_back(item->FindAttribute(sv::attributes::Title)->GetValue());
                }
            }
            for (SCNSDocument* document : controller.GetOpenDocuments())
                document->GetSCDocument()->SetModified(false);
            launch.RequestQuit();
        },
        Answers(1, [&](QDialog& dialog) {
            auto* window = dynamic_cast<SCNewDocDialogController*>(&dialog);
            if (!window)
                return;
            // The "Structure" category's icon, then the three acts' row, then Choose.
            dialog.activateWindow();
            (void)QTest::qWaitForWindowActive(&dialog);
            QListView& categories = *window->GetImageBrowser();
            const QModelIndex structure = categories.model()->index(window->GetCatalogue().FindCategory("Structure"), 0);
            QTest::mouseClick(categories.viewport(), Qt::LeftButton, {}, categories.visualRect(structure).center());
            category = categories.currentIndex().data().toString().toStdString();
            ChooseRow(*window, "Plotwall.svxt");
        }));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(category, "Structure");
    ASSERT_EQ(titles.size(), 12u) << "the new script's Plotwall holds the structure's beats";
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Act One: Beginning"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "The Showdown"), titles.end());
    EXPECT_EQ(links, 11u);
}

// File → New Plotwall from a script's window: a second, untitled script opens in a window of its
// own whose one panel is its Plotwall, drawn on the screen.
TEST(NewFromTemplateLaunchTest, NewPlotwallOpensANewScriptOnItsPlotwall) {
    const SVTempFolder folder;
    const std::string hall = WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
    bool chose = false;
    std::size_t documents = 0;
    std::string frontPath = "<none>";
    int panelType = 0;
    bool split = true;
    bool wallShown = false;
    const int status = RunLaunch({"scrivora", hall}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view) {
            QCoreApplication::exit(2);
            return;
        }
        FocusScriptView(*view);
        chose = launch.GetApplication().GetCommandRoad().PerformCommandWithID(90102);
        SCDocumentController& controller = launch.GetApp().GetDocumentController();
        documents = controller.GetOpenDocuments().size();
        SCNSDocument* front = controller.GetFrontDocument();
        auto* window = front ? dynamic_cast<SCSPWindow*>(front->GetSCDocument()->GetDocumentWindow()) : nullptr;
        if (window) {
            frontPath = front->GetFilePath();
            SCSplitView& panels = *window->GetMacSplitView();
            split = panels.IsSplit();
            panelType = panels.GetFirstPanel() ? panels.GetFirstPanel()->GetPanelType() : 0;
            wallShown = Await([&] {
                auto* wall = window->GetMainWindow()->findChild<SCPlotwallView*>();
                return wall && wall->isVisible() && wall->viewport()->width() > 100;
            });
        }
        for (SCNSDocument* document : controller.GetOpenDocuments())
            document->GetSCDocument()->SetModified(false);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(chose);
    EXPECT_EQ(documents, 2u);
    EXPECT_EQ(frontPath, "") << "the template opens as a new script";
    EXPECT_FALSE(split);
    EXPECT_EQ(panelType, SVView::kPlotwallPanel);
    EXPECT_TRUE(wallShown);
}

} // namespace new_from_template_launch
