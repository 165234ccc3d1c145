/*
 * Drives the new-document dialog with simulated mouse input over a set of template folders the
 * fixture owns. A category picked in the image browser fills the table, and a row is then opened
 * by double click, handed back by the accept button, or deleted through its stop image. Results
 * are read from the app fake's opened paths or from the file spec the dialog returns. The default
 * template is shared between dialogs: it decides what a new dialog or a newly selected category
 * preselects, and opening a template changes it. Where a dialog runs modally, its answer is queued
 * on the presenter before the call that shows it.
 */
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/dialogs/SCNewDocDialogController.h"

#include "platform/SCAnsweringPresenter.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "platform/views/SCHoverTableView.h"
#include "support/SVDoubleClick.h"
#include "support/dialogs/SVTemplateFolders.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/dialogs/SCTemplateImages.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "support/SVQtTry.h"

namespace {

// The members are built before the constructor body installs the dialog factory, and the
// destructor body resets that factory before any of them goes. The factory therefore never
// outlives the folders, the app fake or the presenter.
class SCNewDocDialogTest : public ::testing::Test {
protected:
    SCNewDocDialogTest() { SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>()); }
    ~SCNewDocDialogTest() override { SVDialogFactory::Reset(); }

    // Each call builds a new dialog over the same folders, so a second dialog in one test sees the
    // files and the default template the first one left behind.
    std::unique_ptr<SCNewDocDialog> MakeDialog() {
        return std::make_unique<SCNewDocDialog>(SVTemplateCatalogue::Folders{folders.App(), folders.User(), kMine});
    }
    static SCHoverTableView& Table(SCNewDocDialog& dialog) { return *dialog.GetController().GetTemplateItemsTable(); }
    // Reads the selection and not the current index, since a Qt view can have a current row that
    // is not selected. No selection gives -1.
    static int SelectedTableRow(SCNewDocDialog& dialog) {
        const QModelIndexList rows = Table(dialog).selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    // The point is in viewport coordinates, so mouse events must go to the table's viewport and
    // not to the table itself.
    static QPoint CellCentre(SCNewDocDialog& dialog, int row, int column) {
        return Table(dialog).visualRect(Table(dialog).model()->index(row, column)).center();
    }
    // Whether the delete cell of the row shows the stop image on the screen.
    static bool ShowsStop(SCNewDocDialog& dialog, int row) {
        SCHoverTableView& table = Table(dialog);
        const QRect cell = table.visualRect(table.model()->index(row, SCNewDocDialogController::kDeleteColumn));
        // Grabs only the delete cell as it is painted now, so the answer reflects hover and
        // selection at this moment.
        const QImage shot = table.viewport()->grab(cell).toImage();
        // One pixel of exactly the stop colour is enough, so blended edge pixels neither help nor
        // harm the match.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == sv::ui::kStopColor)
                    return true;
        return false;
    }
    // A fatal assertion in a helper returns from the helper only; the test that called Show still
    // runs on, with the failure recorded.
    void Show(SCNewDocDialog& dialog) {
        dialog.GetController().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog.GetController()));
    }

    static constexpr char kMine[] = "My Templates";
    // Declared ahead of the other members, the folders are destroyed after them.
    SVTemplateFolders folders;
    SVScopedProgramStrings strings;
    SVFakeApp app;
    SCScopedPresenter presenter;
};

} // namespace

TEST_F(SCNewDocDialogTest, TheWindowOpensOnTheDefaultTemplateWithItsDetails) {
    // Has to come before MakeDialog, because the opening category and row are chosen from the
    // default while the dialog is being built.
    SVTemplateFolders::SetDefaultTemplate(folders.App("TV/Cue.svxt"));
    const auto dialog = MakeDialog();
    Show(*dialog);
    SCNewDocDialogController& window = dialog->GetController();
    const QModelIndex category = window.GetImageBrowser()->currentIndex();
    EXPECT_EQ(category.data().toString(), "TV");
    // Current and selected are separate states in a Qt item view, so both are checked.
    EXPECT_TRUE(window.GetImageBrowser()->selectionModel()->isSelected(category));
    EXPECT_EQ(Table(*dialog).model()->index(SelectedTableRow(*dialog), SCNewDocDialogController::kTextColumn).data(),
              "Cue");
    EXPECT_EQ(window.GetSelectedTemplateTitle()->text(), "Cue");
    // A template without a preview shows its category's image.
    EXPECT_FALSE(window.GetSelectedTemplatePreviewImage()->pixmap().isNull());
    EXPECT_TRUE(window.GetAcceptButton()->isEnabled());
    EXPECT_EQ(window.GetAcceptButton()->text(), SCNewDocDialogController::kChooseTitle);

    // A click on another category lists its templates; no default there selects no row.
    const QModelIndex text = window.GetImageBrowser()->model()->index(5, 0);
    // The item's rectangle and the viewport share one coordinate system, so its centre can be
    // clicked without mapping.
    QTest::mouseClick(window.GetImageBrowser()->viewport(), Qt::LeftButton, {},
                      window.GetImageBrowser()->visualRect(text).center());
    EXPECT_EQ(window.GetImageBrowser()->currentIndex().data().toString(), "Text");
    EXPECT_EQ(Table(*dialog).model()->rowCount(), 1);
    EXPECT_EQ(SelectedTableRow(*dialog), -1);
    // The details follow the selection: with no row selected the title "Cue" must not linger from
    // the category before.
    EXPECT_TRUE(window.GetSelectedTemplateTitle()->text().isEmpty());
    // The accept button does not depend on a selected row.
    EXPECT_TRUE(window.GetAcceptButton()->isEnabled());
}

TEST_F(SCNewDocDialogTest, AWritingFormatOpensItsTemplateWithoutTheWindowEverShowing) {
    // Each format code is paired with a path relative to the application's template folder.
    const struct {
        int code;
        std::string path;
    } cases[] = {
        {1, "Script/Screenplay.svxt"}, {2, "TV/One-Hour Series.svxt"}, {3, "Script/Stage Play.svxt"},
        {4, "Text/Manuscript.svxt"},   {5, "Graphic Novel/Graphic Novel.svxt"}, {6, "Script/Podcast.svxt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Set again on each pass, because opening a template replaces the default. "TV/Cue.svxt"
        // is none of the expected paths, so a format code that was ignored would open the wrong
        // file and fail. Code 2 also lands in the TV category, where only the row has to change.
        SVTemplateFolders::SetDefaultTemplate(folders.App("TV/Cue.svxt"));
        const auto dialog = MakeDialog();
        dialog->SelectTemplateFromFormat(c.code);
        EXPECT_TRUE(dialog->OpenSelectedTemplate());
        // Calling back() on an empty vector is undefined, so this check must stop the test first.
        ASSERT_FALSE(app.openedPaths.empty());
        // The app fake lives through all passes and its list grows, so only the last entry belongs
        // to this case.
        EXPECT_EQ(app.openedPaths.back(), folders.App(c.path));
        EXPECT_FALSE(dialog->GetController().isVisible());
    }
    // No dialog was presented during any of the six passes.
    EXPECT_TRUE(presenter->titles.empty());
}

TEST_F(SCNewDocDialogTest, DoubleClickingARowOpensItAndCountsOnlyAPlotwallTemplate) {
    SVScopedRecordingFeatureUses uses;
    const auto dialog = MakeDialog();
    dialog->GetController().SelectCategory(1); // "Structure"
    Show(*dialog);
    QWidget* rows = Table(*dialog).viewport();
    // Below the last row nothing happens.
    const QPoint empty(10, rows->height() - 5);
    QTest::mouseClick(rows, Qt::LeftButton, {}, empty);
    DoubleClick(rows, empty);
    EXPECT_TRUE(app.openedPaths.empty());
    EXPECT_TRUE(dialog->GetController().isVisible());

    // The catalogue is searched by file name with its extension, while the table shows the name
    // without it.
    const int row = dialog->GetController().GetCatalogue().FindRow("Plotwall for Outline.svxt");
    const QPoint outline = CellCentre(*dialog, row, SCNewDocDialogController::kTextColumn);
    QTest::mouseClick(rows, Qt::LeftButton, {}, outline);
    DoubleClick(rows, outline);
    // Comparing the whole list also proves that the single click before the double click opened
    // nothing and that the file was opened once.
    EXPECT_EQ(app.openedPaths, std::vector<std::string>{folders.App("Structure/Plotwall for Outline.svxt")});
    ASSERT_EQ(uses.GetUses().size(), 1u);
    EXPECT_EQ(uses.GetUses()[0].first, "New Document Created");
    EXPECT_FALSE(dialog->GetController().isVisible());

    // Reopened, the dialog preselects what was opened.
    const auto again = MakeDialog();
    EXPECT_EQ(again->GetController().GetImageBrowser()->currentIndex().data().toString(), "Structure");
    // This dialog was never shown, so the preselection is made while it is built and not when its
    // window appears.
    EXPECT_EQ(SelectedTableRow(*again), row);
}

TEST_F(SCNewDocDialogTest, TheStopImageFollowsTheMouseInTheWritersCategoryAndDeletesTheHoveredTemplate) {
    const auto dialog = MakeDialog();
    Show(*dialog);
    QWidget* rows = Table(*dialog).viewport();
    // A built-in category never shows it.
    QTest::mouseMove(rows, CellCentre(*dialog, 0, SCNewDocDialogController::kTextColumn));
    EXPECT_FALSE(ShowsStop(*dialog, 0));

    // Changed while the dialog is already open: selecting the category reads the default afresh,
    // which is why row 2, "Mine C", comes up selected.
    SVTemplateFolders::SetDefaultTemplate(folders.User("Mine C.svxt"));
    dialog->GetController().SelectCategory(0);
    EXPECT_EQ(SelectedTableRow(*dialog), 2);
    // The selected row 2 and the hovered row 0 are kept apart, so each reason for showing the
    // image is tested on its own, with row 1 as the row that has neither.
    QTest::mouseMove(rows, CellCentre(*dialog, 0, SCNewDocDialogController::kTextColumn));
    EXPECT_TRUE(ShowsStop(*dialog, 0));  // hovered
    EXPECT_FALSE(ShowsStop(*dialog, 1));
    EXPECT_TRUE(ShowsStop(*dialog, 2));  // selected
    QTest::mouseMove(rows, CellCentre(*dialog, 1, SCNewDocDialogController::kTextColumn));
    EXPECT_FALSE(ShowsStop(*dialog, 0));
    EXPECT_TRUE(ShowsStop(*dialog, 1));

    // The click on the hovered row's stop image asks in a sheet; the hovered row's template goes.
    const QPoint stop = CellCentre(*dialog, 0, SCNewDocDialogController::kDeleteColumn);
    // The move must precede the click, since the row to delete is the one under the mouse and the
    // mouse was last over row 1.
    QTest::mouseMove(rows, stop);
    QTest::mouseClick(rows, Qt::LeftButton, {}, stop);
    // The cast holds because the fixture's constructor installed an SCDialogFactory. The sheet
    // does not block the click that raised it, so the test can go on to inspect and answer it.
    auto* factory = static_cast<SCDialogFactory*>(SVDialogFactory::GetInstance().get());
    QMessageBox* sheet = factory->GetTopAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->text(), "Are you sure you want to delete\n\"Mine A.svxt\"?");
    EXPECT_EQ(sheet->informativeText(), SCNewDocDialogController::kDeleteInformative);
    EXPECT_EQ(SelectedTableRow(*dialog), 2) << "the click does not select";
    QAbstractButton* remove = sv::test::ButtonTitled(*sheet, "Delete");
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The file may go only after the click has returned, so the check is repeated while events are
    // processed, for at most five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!SVTempHome::Exists(folders.User("Mine A.svxt")), 5000);
    EXPECT_TRUE(SVTempHome::Exists(folders.User("Mine C.svxt")));
    EXPECT_EQ(Table(*dialog).model()->rowCount(), 2);
    // The selection stays with the template and not with the row number: with row 0 gone, "Mine C"
    // moves from row 2 to row 1.
    EXPECT_EQ(SelectedTableRow(*dialog), 1);
    EXPECT_EQ(Table(*dialog).model()->index(1, SCNewDocDialogController::kTextColumn).data(), "Mine C");
    // It went to the desktop's trash.
    EXPECT_TRUE(SVTempHome::Exists(folders.home.GetDataHome() + "/Trash/files/Mine A.svxt"));
}

TEST_F(SCNewDocDialogTest, ATrashThatCannotBeMadeIsAlertedAndTheTemplateStaysListed) {
    SVScopedDialogFactory<> alerts;
    // The first button of the confirmation is "Delete", so the recorded sheet is answered with a
    // yes and the deletion really is attempted.
    alerts->sheetAnswer = kSheetFirstButton;
    const auto dialog = MakeDialog();
    dialog->GetController().SelectCategory(0);
    Show(*dialog);
    // A file where the desktop's trash folder would be made: no one can make the folder there.
    SVTempHome::WriteFile(folders.home.GetDataHome() + "/Trash", "not a folder");
    QWidget* rows = Table(*dialog).viewport();
    const QPoint stop = CellCentre(*dialog, 1, SCNewDocDialogController::kDeleteColumn);
    QTest::mouseMove(rows, stop);
    QTest::mouseClick(rows, Qt::LeftButton, {}, stop);
    // The confirmation comes first and the failure message second. The size is asserted because
    // both entries are indexed below.
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0].firstTitle, "Delete");
    EXPECT_EQ(alerts->alerts[1].message, SVTemplateCatalogue::kNotTrashedMessage);
    EXPECT_TRUE(SVTempHome::Exists(folders.User("Mine B.svxt")));
    // All three templates are still listed, so a row is dropped only when its file could be moved.
    EXPECT_EQ(Table(*dialog).model()->rowCount(), 3);
}

TEST_F(SCNewDocDialogTest, ApplyModeHandsTheChosenTemplateBackAndCancelHandsNothing) {
    // The application's own folders: the resources folder of the fixture, the writer's data folder.
    SVScopedEnvironment resources;
    // ChooseTemplateToApply takes no folders as an argument, so the environment has to lead it to
    // the fixture's before it is called.
    resources.Set("SCRIVORA_RESOURCE_DIR", folders.Resources());
    // Queued ahead of the call, because ChooseTemplateToApply returns only once its dialog has
    // ended; the clicks have to happen while it runs.
    presenter.Then([&](QDialog& shown) {
        auto& window = static_cast<SCNewDocDialogController&>(shown);
        EXPECT_EQ(window.GetAcceptButton()->text(), "Apply");
        window.SelectCategory(5); // "Text"
        SCHoverTableView& table = *window.GetTemplateItemsTable();
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.visualRect(table.model()->index(0, SCNewDocDialogController::kTextColumn)).center());
        QTest::mouseClick(window.GetAcceptButton(), Qt::LeftButton);
    });
    const SVFileSpec chosen = SCNewDocDialog::ChooseTemplateToApply();
    EXPECT_EQ(chosen.GetPath(), folders.App("Text/Manuscript.svxt"));
    EXPECT_TRUE(app.openedPaths.empty());
    EXPECT_EQ(SVTemplateFolders::GetDefaultTemplate(), "") << "applying keeps the default";

    presenter.Then([](QDialog& shown) {
        QTest::mouseClick(static_cast<SCNewDocDialogController&>(shown).GetCancelButton(), Qt::LeftButton);
    });
    // An empty file spec is how the caller learns that the writer cancelled.
    EXPECT_TRUE(SCNewDocDialog::ChooseTemplateToApply().IsEmpty());
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{"New Document", "New Document"}));
}

TEST_F(SCNewDocDialogTest, TheConfirmationShortensALongNameInTheMiddle) {
    const std::string thirty(30, 'a');
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    // A name of 30 characters is still shown whole.
    EXPECT_EQ(SCNewDocDialogController::DeleteMessage(thirty), "Are you sure you want to delete\n\"" + thirty + "\"?");
    // The 40 characters become 30: the first 13, three dots and the last 14. The end of the name
    // stays readable, where similar names often differ.
    EXPECT_EQ(SCNewDocDialogController::DeleteMessage(forty),
              "Are you sure you want to delete\n\"abcdefghijklm...0123456789ABCD\"?");
}

// Browse asks for a template file anywhere; in new-document mode the file chosen opens and
// becomes the result, in apply mode it only becomes the result. Either way the dialog ends.
TEST_F(SCNewDocDialogTest, BrowsingChoosesATemplateFileAnywhere) {
    SVCommonDialogFactory::GetInstance(std::make_unique<SCCommonDialogFactory>());
    // Lies outside both template folders, so the path can only have come from the file chooser.
    const std::string elsewhere = folders.home.Path("Desk/Pitch.svx");
    folders.WriteTemplate(elsewhere);
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        // The app fake outlives a pass, so the file opened in new-document mode would otherwise
        // still be listed in the apply pass.
        app.openedPaths.clear();
        const auto dialog = MakeDialog();
        if (apply)
            dialog->SetApplyToCurrentDoc();
        Show(*dialog);
        QStringList filters;
        presenter.Then([&](QDialog& shown) {
            auto& chooser = static_cast<QFileDialog&>(shown);
            // Copied out while the chooser is running, since the chooser need not exist once the
            // click on Browse has returned.
            filters = chooser.nameFilters();
            chooser.selectFile(QString::fromStdString(elsewhere));
            // QFileDialog declares accept as protected while QDialog has it public. The call is
            // virtual, so the file dialog's own accept still runs.
            static_cast<QDialog&>(chooser).accept();
        });
        QTest::mouseClick(dialog->GetController().GetBrowseButton(), Qt::LeftButton);
        EXPECT_EQ(presenter->titles.back(), SCNewDocDialogController::kBrowseDialogTitle);
        EXPECT_TRUE(filters.join(' ').contains("*.svxt")) << filters.join(' ').toStdString();
        EXPECT_EQ(dialog->GetTemplateFileSpec().GetPath(), elsewhere);
        EXPECT_EQ(app.openedPaths, apply ? std::vector<std::string>{} : std::vector<std::string>{elsewhere});
        EXPECT_FALSE(dialog->GetController().isVisible());
    }
    // The factory was installed by this test and not by the fixture, so the fixture's destructor
    // would not remove it.
    SVCommonDialogFactory::Reset();
}
