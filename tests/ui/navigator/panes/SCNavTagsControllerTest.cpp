/*
 * Drives the navigator's tags pane with real mouse and key events over a small script, then reads
 * the outcome from the tag manager, the two tables, the recorded alerts and the undo steps. The
 * fixture replaces the document's categories before the pane is built, so row numbers are fixed:
 * "All" is row 0, Props row 1, Weapons row 2. A dialog that the pane opens is worked by a handler
 * given to the presenter before the click that opens it. Alerts are collected by the dialog
 * factory and checked after that click. Tests that change tags behind the pane's back have to
 * refresh the pane or rebuild the manager before they read the tables.
 */
#include "model/tags/display/TagDisplayTestSupport.h"
#include "platform/SCAnsweringPresenter.h"
#include "support/SVDoubleClick.h"
#include "support/SVQtTry.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/tags/display/SVTagListMode.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagManager.h"
#include "ui/navigator/panes/SCNavTagsController.h"
#include "ui/navigator/panes/SCNavTagsViewController.h"
#include "ui/navigator/panes/SCTagCategoryDialog.h"
#include "ui/navigator/panes/SCTagDefinitionDialog.h"
#include "ui/navigator/panes/SCTagLinksPopoverController.h"
#include "ui/navigator/panes/SCTagSceneDialog.h"
#include "ui/navigator/panes/SCTagsTableHeaderCell.h"
#include "ui/navigator/panes/SCTagsTableModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QTableWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tags pane over a tagged script in front: the script's categories are Props and Weapons.
class SCNavTagsControllerTest : public ::testing::Test {
protected:
    // The order of the steps matters: the window goes in front and gets its categories before the
    // manager and the pane are made, so the pane's first listing already shows Props and Weapons.
    SCNavTagsControllerTest()
        : window(tagtest::ScriptContent({{"Scene Heading", "INT. HOUSE - DAY"},
                                         {"Action", "A gun and a knife lie on the table."}}))
    {
        // The pane's constructor is given no window, so the front window must be in place before
        // the pane is made.
        front.display->front = &window;
        SVTagManager& tags = window.document.Tags();
        // The ids are gathered first and the categories removed in a second loop, so that nothing
        // is removed while the categories are being walked.
        std::vector<SVUUID> builtIn;
        for (const auto& [id, category] : tags.GetTagCategories())
            builtIn.push_back(id);
        for (const SVUUID& id : builtIn)
            tags.RemoveTagCategory(id);
        // The order of creation fixes the rows the tests click: Props becomes row 1 and Weapons
        // row 2, below "All".
        props = tags.CreateTagCategory("Props", SVFontDesc());
        weapons = tags.CreateTagCategory("Weapons", SVFontDesc());
        manager = std::make_unique<tagtest::RecordingTagDisplayMgr>(window);
        pane = std::make_unique<SCNavTagsController>();
        view = pane->GetView();
        // A fixed size leaves room for the rows and headers, which the tests click by position and
        // grab as pictures.
        view->resize(520, 260);
        view->show();
    }
    SCNavTagsViewController& Controls() const { return pane->GetViewController(); }
    // Reads the first column through the model and not from the tag manager, so the lists compared
    // with it start with the "All" row, which is no category.
    std::vector<std::string> CategoryRows() const
    {
        std::vector<std::string> rows;
        SCTagsTableModel& model = Controls().CategoryModel();
        for (int row = 0; row < model.rowCount(); ++row)
            rows.push_back(model.index(row, 0).data().toString().toStdString());
        return rows;
    }

    // Members are destroyed in reverse order: the pane and the manager go before the window they
    // work on, and the window before the fakes and scoped settings above it. Keep new members in
    // an order that preserves this.
    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    SVFakeApp app;
    SVScopedDialogFactory<> dialogs;
    SCScopedPresenter presenter;
    tagtest::ScopedFrontWindow front;
    tagtest::TagDisplayWindow window;
    std::unique_ptr<tagtest::RecordingTagDisplayMgr> manager;
    std::unique_ptr<SCNavTagsController> pane;
    // Borrowed from the pane and not deleted here.
    QWidget* view = nullptr;
    // Ids of the two categories, kept so that tests can create and find tags in them.
    SVUUID props, weapons;
};

} // namespace

// The add button's dialog: a name typed and OK adds the category last, one step that undo takes
// back; the style it gives defines only the text colour and the style bits (a white highlight is
// none), so tagged text keeps its font and size. A blank name is refused by the model with the
// alert and the dialog stays open.
TEST_F(SCNavTagsControllerTest, TheAddCategoryDialogAddsAPartialStyle)
{
    // Clicks and grabs by position need a window that is really on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_EQ(CategoryRows(), (std::vector<std::string>{"All", "Props", "Weapons"}));
    bool stayedOpen = false;
    // Registered ahead of the click that opens the dialog; the checks after that click rely on the
    // handler having run to its end.
    presenter.Then([&](QDialog& dialog) {
        auto& categoryDialog = dynamic_cast<SCTagCategoryDialog&>(dialog);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "New Category");
        EXPECT_EQ(categoryDialog.OkButton()->text().toStdString(), "Add");
        EXPECT_FALSE(categoryDialog.OkButton()->isEnabled());
        // Two blanks must be enough to enable OK. If the button stayed disabled it would ignore
        // the click, and the alert counted below would be missing.
        QTest::keyClicks(categoryDialog.NameField(), "  ");
        QTest::mouseClick(categoryDialog.OkButton(), Qt::LeftButton);
        // A running dialog has result 0, but so does a rejected one, so visibility is checked as
        // well.
        stayedOpen = dialog.isVisible() && dialog.result() == 0;
        // Without this the name would become "  Vehicles".
        categoryDialog.NameField()->clear();
        QTest::keyClicks(categoryDialog.NameField(), "Vehicles");
        QTest::mouseClick(categoryDialog.BoldBox(), Qt::LeftButton);
        categoryDialog.SetTextColor(QColor(200, 0, 0));
        QTest::mouseClick(categoryDialog.OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(Controls().AddCategoryButton(), Qt::LeftButton);
    EXPECT_TRUE(stayedOpen);
    // One alert in all: the blank name raised it and the good name raised none.
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Duplicate category");
    EXPECT_EQ(CategoryRows(), (std::vector<std::string>{"All", "Props", "Weapons", "Vehicles"}));
    // The new category is selected at once: rows 0 to 2 are All, Props and Weapons, so Vehicles is
    // row 3.
    EXPECT_EQ(SCNavTagsViewController::SelectedRow(Controls().CategoryTable()), 3);

    const SVTagCategory* vehicles = window.document.Tags().FindTagCategoryByName("Vehicles", false);
    ASSERT_NE(vehicles, nullptr);
    const SVFontDesc* style = vehicles->GetDisplayStyle();
    ASSERT_NE(style, nullptr);
    // The mask of defined style bits holds the bold bit alone, the one box that was ticked. A
    // wider mask would also force the other styles on tagged text.
    EXPECT_EQ(style->GetValidStyles(), 1u);
    EXPECT_TRUE(style->IsTextColorValid());
    EXPECT_FALSE(style->IsBackgroundColorValid());
    EXPECT_FALSE(style->IsFontValid());
    EXPECT_FALSE(style->IsSizeValid());
    // The row shows the category's colour.
    EXPECT_EQ(Controls().CategoryModel().index(3, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(200, 0, 0));

    // The writer sees the new row's text in red once another row is selected.
    QTableView* table = Controls().CategoryTable();
    // A selected row may be painted in the highlight's colours, which would hide the category's
    // own.
    Controls().SelectRow(0, table);
    // Just the new row's cell is grabbed, so nothing drawn elsewhere in the table can pass for its
    // text.
    const QRect rowRect = table->visualRect(table->model()->index(3, 0));
    const QImage shown = table->viewport()->grab(rowRect).toImage();
    bool red = false;
    for (int x = 0; x < shown.width() && !red; ++x)
        for (int y = 0; y < shown.height() && !red; ++y) {
            // The limits accept (200, 0, 0) and strokes mixed with a little of the background. An
            // edge pixel half covered on white, about (228, 128, 128), doesn't count. One matching
            // pixel is enough, and both loops stop at it.
            const QColor pixel = shown.pixelColor(x, y);
            red = pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80;
        }
    EXPECT_TRUE(red);

    // The undo goes straight to the document, so the pane is told to list the categories again
    // before they are read. One undo has to take back the name and the style together.
    window.document.Undo().Undo();
    pane->Refresh();
    EXPECT_EQ(CategoryRows(), (std::vector<std::string>{"All", "Props", "Weapons"}));
}

// A press on the second table's header opens the tag-list menu at the header's left end and the
// choice titles the header; a press on the categories header starts the import's question.
TEST_F(SCNavTagsControllerTest, HeaderPressesOpenTheListMenuAndTheImport)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // Both headers show their indicator pictures: without one the header looks otherwise.
    for (SCTagsTableModel* model : {&Controls().CategoryModel(), &Controls().ScriptModel()}) {
        QHeaderView* header = model == &Controls().CategoryModel() ? Controls().CategoryTable()->horizontalHeader()
                                                                   : Controls().ScriptTable()->horizontalHeader();
        // The header is grabbed with its picture, the picture is replaced by an empty one, and the
        // two grabs must differ. This proves that the picture is painted, which a valid decoration
        // value alone would not.
        const QImage shown = header->grab().toImage();
        const QVariant picture = model->headerData(0, Qt::Horizontal, Qt::DecorationRole);
        ASSERT_TRUE(picture.isValid());
        model->SetHeaderImage(QImage());
        // Tells the header view that section 0 has changed, so that it doesn't go on showing what
        // it had.
        Q_EMIT model->headerDataChanged(Qt::Horizontal, 0, 0);
        EXPECT_NE(header->grab().toImage(), shown);
    }
    SVPickingContextMenus menus;
    // The choice must be set before the press, because the menu is answered while the press is
    // being handled.
    menus.choice = SVNavTagsController::kTagsWithCategoryCommand;
    QHeaderView* listHeader = Controls().ScriptTable()->horizontalHeader();
    // A press is sent without a release: the menu has to open on the press itself.
    QTest::mousePress(listHeader->viewport(), Qt::LeftButton, {}, QPoint(10, listHeader->height() / 2));
    ASSERT_EQ(menus.menusShown, 1);
    EXPECT_EQ(menus.Titles(), (std::vector<std::string>{"All Tags", "Tags in Scene", "Tags with Category"}));
    // The press was at x = 10 but the menu is expected at the header's x = 0, mapped to the
    // window. A menu opened at the pointer would be 10 pixels off and fail.
    const QPoint left = listHeader->mapTo(view->window(), QPoint(0, listHeader->height()));
    EXPECT_EQ(menus.locations.at(0).x, left.x());
    EXPECT_EQ(Controls().ScriptModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              "Tags with Category");

    // Cancel is set before the press so that the import ends at its question, which leaves exactly
    // one alert to check.
    dialogs->answer = kAlertResultCancel;
    QHeaderView* categoryHeader = Controls().CategoryTable()->horizontalHeader();
    QTest::mousePress(categoryHeader->viewport(), Qt::LeftButton, {}, QPoint(10, categoryHeader->height() / 2));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Import Categories from another file?");
}

// The enabling rules: "All" cannot be deleted or moved; a category can; the first category
// cannot go up; the add-scene-tag button names the Production menu while tag mode is off; a
// session that blocks the navigator's edits disables every edit button.
TEST_F(SCNavTagsControllerTest, TheButtonsFollowTheSelectionAndTheLock)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const tagtest::ScopedTagMode tagMode;
    SetTagMode(false);
    SCNavTagsViewController& controls = Controls();
    QTableView* categories = controls.CategoryTable();
    // Row 0 is "All".
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualRect(categories->model()->index(0, 0)).center());
    EXPECT_FALSE(controls.DeleteCategoryButton()->isEnabled());
    EXPECT_FALSE(controls.UpButton()->isEnabled());
    // Row 1 is Props, the first real category: above it is just "All", so Up stays off, while
    // Weapons below it keeps Down on.
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualRect(categories->model()->index(1, 0)).center());
    // The stored row counts "All" as row 0, so Props is 1 and not 0.
    EXPECT_EQ(pane->GetCurrentSettings().categoryRow, 1);
    EXPECT_TRUE(controls.DeleteCategoryButton()->isEnabled());
    EXPECT_FALSE(controls.UpButton()->isEnabled());
    EXPECT_TRUE(controls.DownButton()->isEnabled());
    EXPECT_EQ(controls.AddSceneTagButton()->toolTip().toStdString(),
              "To add scene tags, turn on Tags Mode in the Production menu");

    app.blocked.insert(SVNavBottomPaneController::kNavigatorEditCommand);
    // The block is added to the fake application behind the pane's back, so the controls are asked
    // to work out their state again.
    controls.UpdateControls();
    // Delete category and Down were enabled just above, so those two show the block taking effect.
    // Up is left out, as it was off already.
    for (QToolButton* button : {controls.AddCategoryButton(), controls.DeleteCategoryButton(), controls.DownButton(),
                                controls.DeleteSceneTagButton(), controls.DeleteScriptTagButton()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

// A tag edited in its dialog to the text of another tag of the chosen category is merged into it
// after the question, the dialog closes, and undo brings the tag back.
TEST_F(SCNavTagsControllerTest, ADoubleClickedTagIsMergedAndUndone)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    SVTagManager& tags = window.document.Tags();
    const SVUUID gun = tags.CreateTagDefinition("Gun", props);
    const SVUUID pistol = tags.CreateTagDefinition("Pistol", weapons);
    // The word's position is searched for in the whole text, so the test doesn't depend on how the
    // paragraphs are laid out before it.
    const std::string all = window.document.Text().GetText(SVRangeSpec(0, window.document.Text().GetTextSize()), 0, 0, 0, 0);
    const int at = static_cast<int>(all.find("knife"));
    // "knife" has five letters and the end is exclusive, so the range covers the word alone. A
    // result of 0 would mean that no tag was added.
    ASSERT_NE(tags.AddTag(pistol, {at, at + 5}, false), 0);
    // With all tags listed, Gun shows up although no word carries it, and the chosen category
    // doesn't narrow the list. The refresh makes the pane take up the mode and the new tags.
    sv::tags::StoreTagListMode(SVTagDisplayMgr::kAllTags);
    pane->Refresh();
    // Taken once the tag is on the word, so the undo at the end must restore the definition, its
    // category and the tagged range together.
    const std::string before = window.document.Snapshot();

    QTableView* list = Controls().ScriptTable();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString().toStdString(), "Pistol");
    bool closed = false;
    presenter.Then([&](QDialog& dialog) {
        auto& tagDialog = dynamic_cast<SCTagDefinitionDialog&>(dialog);
        EXPECT_EQ(tagDialog.LabelField()->text().toStdString(), "Pistol");
        EXPECT_EQ(tagDialog.CategoryChooser()->currentText().toStdString(), "Weapons");
        // Index 0 is Props here, since the chooser has no "All" entry in front as the pane's table
        // has.
        tagDialog.CategoryChooser()->setCurrentIndex(0);
        tagDialog.LabelField()->selectAll();
        // Typed in lower case on purpose: it must match "Gun", so tag texts are compared without
        // regard to case. The selection made before it lets the typing replace "Pistol".
        QTest::keyClicks(tagDialog.LabelField(), "gun");
        QTest::mouseClick(tagDialog.OkButton(), Qt::LeftButton);
        closed = !dialog.isVisible() && dialog.result() == 1;
    });
    const QPoint pistolRow = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pistolRow);
    DoubleClick(list->viewport(), pistolRow);
    ASSERT_EQ(presenter->titles, std::vector<std::string>{"Edit Tag"});
    EXPECT_TRUE(closed);
    // No answer is set in this test; the factory's default one lets the merge go ahead.
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Duplicate tag:");
    // Merging removes the edited definition and hands its tagged word to the other tag, so "knife"
    // now belongs to Gun.
    EXPECT_EQ(tags.FindTagDefinition(pistol), nullptr);
    EXPECT_EQ(window.document.TaggedWords(), (std::vector<std::string>{"knife=Gun;"}));
    EXPECT_EQ(list->model()->rowCount(), 1);
    window.document.Undo().Undo();
    EXPECT_EQ(window.document.Snapshot(), before);
    (void)gun;
}

// The links popover lists the other tags whose text holds the search text, never the tag being
// edited; a check links a tag in the dialog's table at once, and Cancel keeps the tag's links.
TEST_F(SCNavTagsControllerTest, TheLinksPopoverLinksOnlyInTheDialog)
{
    SVTagManager& tags = window.document.Tags();
    const SVUUID abbey = tags.CreateTagDefinition("Abbey", props);
    const SVUUID cab = tags.CreateTagDefinition("Cab", weapons);
    tags.CreateTagDefinition("Gun", props);
    // The tags were made directly in the tag manager, so the display manager is rebuilt before the
    // dialog lists them.
    manager->Rebuild();
    // Built and shown here without the presenter, so that the test itself can move back and forth
    // between the dialog and its popover.
    SCTagDefinitionDialog dialog(*pane, *tags.FindTagDefinition(abbey));
    dialog.show();
    SCTagLinksPopoverController& links = dialog.LinksPopover();
    QTest::mouseClick(dialog.AddLinkButton(), Qt::LeftButton);
    // Waits for the popover, which need not be up yet when the click returns.
    QTRY_VERIFY(links.Popover()->isVisible());
    // An empty search lists the other tags of both categories: Cab from Weapons and Gun from
    // Props, without Abbey.
    EXPECT_EQ(links.GetPotentialLinks(), (std::vector<SVUUID>{cab, tags.FindTagDefinitionByText(props, "Gun", false)->GetIdentifier()}));
    // "AB" matches inside "Cab" whatever the case and drops Gun. "Abbey" would match too, so its
    // absence shows that the edited tag is really left out.
    QTest::keyClicks(links.SearchBox(), "AB");
    EXPECT_EQ(links.GetPotentialLinks(), std::vector<SVUUID>{cab});
    ASSERT_EQ(links.AddLinksTable()->rowCount(), 1);
    EXPECT_EQ(links.AddLinksTable()->item(0, 0)->text().toStdString(), "Cab");

    // Column 0 holds the tag's text and column 1 its check box.
    links.AddLinksTable()->item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.IsLinked(cab));
    ASSERT_EQ(dialog.LinkedTable()->rowCount(), 1);
    EXPECT_EQ(dialog.LinkedTable()->item(0, 0)->text().toStdString(), "Cab");
    links.AddLinksTable()->item(0, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.LinkedTable()->rowCount(), 0);
    // Linked once more after the unlinking, so that Cancel has a link to throw away.
    links.AddLinksTable()->item(0, 1)->setCheckState(Qt::Checked);
    links.Popover()->hide();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 0);
    // The definition is looked up again in the tag manager: the links made above lived in the
    // dialog alone.
    EXPECT_TRUE(tags.FindTagDefinition(abbey)->GetLinks().empty());
}

// The add-scene-tag button opens the scene dialog over the current scene: its OK stays off under
// "All" whatever the text; with a category and a text it tags the scene's heading, one step.
// Several scenes are named by the several-scenes heading.
TEST_F(SCNavTagsControllerTest, TheSceneDialogTagsTheSceneHeading)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const tagtest::ScopedTagMode tagMode;
    SVScript& script = window.document.Script();
    // The text selection lies inside the heading and the pane's scene is set to 0 as well, so both
    // point at the same scene before the button is checked.
    window.document.Text().SetSelection(SVRangeSpec(2, 4), false);
    pane->SelectScene(0);
    pane->Refresh();
    ASSERT_TRUE(Controls().AddSceneTagButton()->isEnabled());
    EXPECT_EQ(Controls().AddSceneTagButton()->toolTip().toStdString(), "Add a tag to the current scene");
    presenter.Then([&](QDialog& dialog) {
        auto& sceneDialog = dynamic_cast<SCTagSceneDialog&>(dialog);
        EXPECT_EQ(sceneDialog.SceneHeading()->text().toStdString(), script.GetScene(0).GetNumberedHeadingText());
        QTest::keyClicks(sceneDialog.GetTagLabelField(), "Opening");
        // A text alone isn't enough: the dialog still stands on "All", which can't hold a tag.
        EXPECT_FALSE(sceneDialog.GetOkBtn()->isEnabled());
        QTableWidget* categories = sceneDialog.GetCatTable();
        // All, Props and Weapons again, so the click below lands on Props. A failed ASSERT in here
        // leaves the handler and not the whole test.
        ASSERT_EQ(categories->rowCount(), 3);
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                          categories->visualItemRect(categories->item(1, 0)).center());
        EXPECT_TRUE(sceneDialog.GetOkBtn()->isEnabled());
        QTest::mouseClick(sceneDialog.GetOkBtn(), Qt::LeftButton);
    });
    const std::string before = window.document.Snapshot();
    QTest::mouseClick(Controls().AddSceneTagButton(), Qt::LeftButton);
    // The whole heading is tagged, although just characters 2 to 4 were selected.
    EXPECT_EQ(window.document.TaggedWords(), (std::vector<std::string>{"INT. HOUSE - DAY=Opening;"}));
    // Looked up under Props, which shows that the tag went into the category clicked in the
    // dialog.
    const SVTagDefinition* opening = window.document.Tags().FindTagDefinitionByText(props, "Opening", false);
    ASSERT_NE(opening, nullptr);
    window.document.Undo().Undo();
    EXPECT_EQ(window.document.Snapshot(), before);

    const SVScene scene = script.GetScene(0);
    // The same scene three times still counts as several: the number of entries decides, not
    // whether they differ. An empty list gives an empty heading.
    EXPECT_EQ(SCTagSceneDialog::HeadingText({scene, scene, scene}), "Multiple Scenes Selected");
    EXPECT_EQ(SCTagSceneDialog::HeadingText({}), "");
}
