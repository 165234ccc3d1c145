/*
 * Builds and runs the controls of the tags pane: a category table beside a splitter with the
 * scene's tags above the script's tags. A selection goes to the tag display manager as a set of
 * three rows, and a new category also rebuilds both tag lists. Reloads go the other way, reading
 * the rows back and selecting them with the selection signals blocked so that they do not count as
 * the writer's choice. UpdateControls then sets the buttons from the edit lock, the front script
 * and the selected rows. Row 0 of the category table is not a category, so category n sits at row
 * n + 1.
 */
#include "ui/navigator/panes/SCNavTagsViewController.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/tags/display/SVTagEditController.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/tags/display/SVTagListMode.h"
#include "model/windows/SVSPWindow.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/navigator/panes/SCNavTagsController.h"
#include "ui/navigator/panes/SCTagCategoryDialog.h"
#include "ui/navigator/panes/SCTagDefinitionDialog.h"
#include "ui/navigator/panes/SCTagSceneDialog.h"
#include "ui/navigator/panes/SCTagsPaneIcons.h"
#include "ui/navigator/panes/SCTagsTableHeaderCell.h"
#include "ui/navigator/panes/SCTagsTableModel.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPalette>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QTableView* MakeTable(QWidget* parent, QHeaderView* header, SCTagsTableModel* model, const char* name)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromUtf8(name));
    // The table takes over the header given to it.
    table->setHorizontalHeader(header);
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click must not open an editor in the cell; it is used to open the dialogs.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    // Rows are passed to the pane as positions in its lists, so the view has to keep the model's
    // order.
    table->setSortingEnabled(false);
    return table;
}

QToolButton* TagsButton(QWidget* parent, const char* text, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

QString ListModeTitle(int mode)
{
    switch (mode) {
    case SVTagDisplayMgr::kAllTags:
        return QStringLiteral("All Tags");
    case SVTagDisplayMgr::kTagsWithCategory:
        return QStringLiteral("Tags with Category");
    case SVTagDisplayMgr::kTagsInSceneWithCategory:
        return QStringLiteral("Tags in Scene with Category");
    // The remaining mode and any value not listed above share this title.
    default:
        return QStringLiteral("Tags in Scene");
    }
}

} // namespace

// This runs inside the pane's own constructor, before the pane holds a pointer to this object.
// Code reached from here has to use the tables directly, as UpdateControls does, and not pane
// methods such as GetViewController.
SCNavTagsViewController::SCNavTagsViewController(SCNavTagsController& controller)
    : mController(controller), mTagsView(new QWidget)
{
    Build();
    UpdateEditActions();
    UpdateControls();
}

SCNavTagsViewController::~SCNavTagsViewController() = default;

void SCNavTagsViewController::Build()
{
    mTagsView->setObjectName(QStringLiteral("NavTags"));
    mTagsView->setAutoFillBackground(true);
    mHeadingTextField = new QLineEdit(mTagsView);
    mHeadingTextField->setObjectName(QStringLiteral("headingTextField"));
    mHeadingTextField->setReadOnly(true);
    mHeadingTextField->setFrame(false);

    mCatModel = new SCTagsTableModel(mController, SCTagsTableModel::Kind::kCategories, mTagsView);
    mCatModel->SetTitle(QStringLiteral("Categories"));
    mCatModel->SetHeaderToolTip(QStringLiteral("Import categories from another file."));
    mSceneModel = new SCTagsTableModel(mController, SCTagsTableModel::Kind::kSceneTags, mTagsView);
    mSceneModel->SetTitle(QString::fromUtf8(kSceneTagsTitle));
    mSceneModel->SetHeaderToolTip(
        QStringLiteral("A list of tags that appear in the current scene, filtered by the selected category."));
    mScriptModel = new SCTagsTableModel(mController, SCTagsTableModel::Kind::kScriptTags, mTagsView);
    mScriptModel->SetHeaderToolTip(QStringLiteral("Click to change which tags appear in this list."));

    mCatModel->SetHeaderImage(sv::ui::tags::NavImportImage());
    mScriptModel->SetHeaderImage(sv::ui::tags::NavDropImage());
    mCatHeader = new SCTagsTableHeaderCell;
    mScriptHeader = new SCTagDefTableHdrView;
    mScriptHeader->SetPressHandler([this](SCTagDefTableHdrView& header) { ShowMenuForHeader(header); });

    mCatTable = MakeTable(mTagsView, mCatHeader, mCatModel, "catTable");
    mSplitView = new QSplitter(Qt::Vertical, mTagsView);
    mSplitView->setObjectName(QString::fromUtf8(kSplitterKey));
    mSceneDefsTable = MakeTable(mSplitView, new SCTagsTableHeaderCell, mSceneModel, "sceneDefsTable");
    mScriptDefsTable = MakeTable(mSplitView, mScriptHeader, mScriptModel, "scriptDefsTable");
    // Adding the tables in this order puts the scene's tags above the script's tags.
    mSplitView->addWidget(mSceneDefsTable);
    mSplitView->addWidget(mScriptDefsTable);

    mAddCategoryBttn = TagsButton(mTagsView, "+", "addCategoryBttn");
    mDeleteCategoryBttn = TagsButton(mTagsView, "-", "deleteCategoryBttn");
    mReorderCatUp = TagsButton(mTagsView, "Up", "reorderCatUp");
    mReorderCatDown = TagsButton(mTagsView, "Down", "reorderCatDown");
    mAddSceneDefinitionBttn = TagsButton(mTagsView, "+", "addSceneDefinitionBttn");
    mDeleteSceneDefinitionBttn = TagsButton(mTagsView, "-", "deleteSceneDefinitionBttn");
    mDeleteScriptDefinitionBttn = TagsButton(mTagsView, "-", "deleteScriptDefinitionBttn");
    mTagsModeBttn = TagsButton(mTagsView, "Tags Mode", "tagsModeBttn");
    mTagsModeBttn->setCheckable(true);

    auto* categoryButtons = new QHBoxLayout;
    for (QToolButton* button : {mAddCategoryBttn, mDeleteCategoryBttn, mReorderCatUp, mReorderCatDown})
        categoryButtons->addWidget(button);
    categoryButtons->addStretch(1);
    auto* categories = new QVBoxLayout;
    categories->addWidget(mCatTable, 1);
    categories->addLayout(categoryButtons);
    auto* tagButtons = new QHBoxLayout;
    tagButtons->addWidget(mAddSceneDefinitionBttn);
    tagButtons->addWidget(mDeleteSceneDefinitionBttn);
    tagButtons->addStretch(1);
    tagButtons->addWidget(mTagsModeBttn);
    tagButtons->addWidget(mDeleteScriptDefinitionBttn);
    auto* tags = new QVBoxLayout;
    tags->addWidget(mSplitView, 1);
    tags->addLayout(tagButtons);
    auto* body = new QHBoxLayout;
    // The stretches 1 and 2 share the width by thirds: of 300 pixels, roughly 100 go to the
    // categories and 200 to the tags.
    body->addLayout(categories, 1);
    body->addLayout(tags, 2);
    auto* column = new QVBoxLayout(mTagsView);
    column->addWidget(mHeadingTextField);
    column->addLayout(body, 1);

    // The divider stays where the writer left it.
    const QSettings settings;
    // The state is restored after both tables are in the splitter, because it applies to the
    // widgets already there. With nothing saved the byte array is empty, restoreState does nothing
    // and the default division stays.
    mSplitView->restoreState(settings.value(QString::fromUtf8(kSplitterKey)).toByteArray());
    QObject::connect(mSplitView, &QSplitter::splitterMoved, mTagsView, [this] {
        QSettings().setValue(QString::fromUtf8(kSplitterKey), mSplitView->saveState());
    });

    QObject::connect(mCatHeader, &QHeaderView::sectionPressed, mTagsView,
                     [this] { mController.ImportCategoriesFromFile(); });
    // setModel gives a table its selection model, so these connections have to follow MakeTable.
    // Setting another model later would replace the selection model and leave them on the old one.
    for (QTableView* table : {mCatTable, mSceneDefsTable, mScriptDefsTable})
        QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, mTagsView,
                         [this, table] { SelectionChanged(table); });
    QObject::connect(mCatTable, &QTableView::doubleClicked, mTagsView, [this](const QModelIndex& index) {
        // The lock is tested at the time of the click, with the value UpdateControls last stored
        // in mEditable.
        if (mEditable)
            EditCategory(index.row());
    });
    QObject::connect(mSceneDefsTable, &QTableView::doubleClicked, mTagsView, [this](const QModelIndex& index) {
        if (mEditable)
            EditDefinition(true, index.row());
    });
    QObject::connect(mScriptDefsTable, &QTableView::doubleClicked, mTagsView, [this](const QModelIndex& index) {
        if (mEditable)
            EditDefinition(false, index.row());
    });
    QObject::connect(mAddCategoryBttn, &QToolButton::clicked, mTagsView, [this] { AddCategory(); });
    QObject::connect(mAddSceneDefinitionBttn, &QToolButton::clicked, mTagsView, [this] { AddDefinition(); });
    QObject::connect(mDeleteCategoryBttn, &QToolButton::clicked, mTagsView, [this] { DeleteCategory(); });
    QObject::connect(mReorderCatUp, &QToolButton::clicked, mTagsView, [this] { ReorderCategory(true); });
    QObject::connect(mReorderCatDown, &QToolButton::clicked, mTagsView, [this] { ReorderCategory(false); });
    QObject::connect(mDeleteSceneDefinitionBttn, &QToolButton::clicked, mTagsView, [this] { DeleteDefinition(true); });
    QObject::connect(mDeleteScriptDefinitionBttn, &QToolButton::clicked, mTagsView,
                     [this] { DeleteDefinition(false); });
    // The click has already flipped the checkable button by itself. UpdateControls sets it again
    // from the actual mode, so the button shows the truth even if the mode did not change.
    // setChecked does not raise clicked, so this does not repeat.
    QObject::connect(mTagsModeBttn, &QToolButton::clicked, mTagsView, [this] {
        SetTagMode(!IsTagModeOn());
        UpdateControls();
    });
}

// Returns -1 without a selection model or a selected row. The tables allow a single selection, so
// the first row found is the only one.
int SCNavTagsViewController::SelectedRow(const QTableView* table)
{
    const QModelIndexList rows = table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SCNavTagsViewController::ReloadTables()
{
    ReloadCatTable();
    ReloadDefTables();
}

void SCNavTagsViewController::ReloadCatTable()
{
    // The row is read before the reload, since without a display manager it comes from the
    // selection that the reload may drop.
    const int row = mController.GetCategoryRow();
    const QSignalBlocker quiet(mCatTable->selectionModel());
    mCatModel->Reload();
    SelectRow(row, mCatTable);
    if (row >= 0)
        mCatTable->scrollTo(mCatModel->index(row, 0));
}

// Both rows are read before either model reloads, for the same reason as in ReloadCatTable.
// Without the blockers, selecting the rows again would run SelectionChanged and write settings
// back to the manager in the middle of the reload.
void SCNavTagsViewController::ReloadDefTables()
{
    const int sceneRow = mController.GetSceneTagRow();
    const int scriptRow = mController.GetScriptTagRow();
    {
        const QSignalBlocker quietScene(mSceneDefsTable->selectionModel());
        const QSignalBlocker quietScript(mScriptDefsTable->selectionModel());
        mSceneModel->Reload();
        mScriptModel->Reload();
        SelectRow(sceneRow, mSceneDefsTable);
        SelectRow(scriptRow, mScriptDefsTable);
    }
    // The script table's title follows the list mode, for example "Tags with Category" for
    // kTagsWithCategory, while the scene table's title stays the same.
    mScriptModel->SetTitle(ListModeTitle(sv::tags::GetTagListMode(SVTagDisplayMgr::kDefaultScriptTagsMode)));
    mSceneModel->SetTitle(QString::fromUtf8(kSceneTagsTitle));
}

// A row outside the table leaves the present selection alone, so -1 does not clear it. In a table
// of 3 rows, 2 is selected and 3 is ignored.
void SCNavTagsViewController::SelectRow(int row, QTableView* table)
{
    if (row < 0 || row >= table->model()->rowCount())
        return;
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The signals are blocked because a category change runs SelectionChanged, which stores -1 for
// both tag rows and would overwrite the settings being applied. The controls are updated once,
// after all three rows are in place.
void SCNavTagsViewController::ApplySettings(const SVNavTagCtlrSettings& settings)
{
    {
        const QSignalBlocker quietCategories(mCatTable->selectionModel());
        const QSignalBlocker quietScene(mSceneDefsTable->selectionModel());
        const QSignalBlocker quietScript(mScriptDefsTable->selectionModel());
        SelectRow(settings.categoryRow, mCatTable);
        SelectRow(settings.sceneTagRow, mSceneDefsTable);
        SelectRow(settings.scriptTagRow, mScriptDefsTable);
    }
    UpdateControls();
}

void SCNavTagsViewController::SelectionChanged(QTableView* table)
{
    SVTagDisplayMgr* manager = SVNavTagsController::GetDisplayMgr();
    if (!manager)
        return;
    // Starting from the current settings keeps the rows of the other tables: with {1, 2, 4},
    // choosing row 5 in the script table stores {1, 2, 5}.
    SVNavTagCtlrSettings settings = mController.GetCurrentSettings();
    const int row = SelectedRow(table);
    if (table == mCatTable) {
        {
            // Clearing these selections would otherwise call this method again for each table
            // while the category change is half done.
            const QSignalBlocker quietScene(mSceneDefsTable->selectionModel());
            const QSignalBlocker quietScript(mScriptDefsTable->selectionModel());
            mSceneDefsTable->clearSelection();
            mScriptDefsTable->clearSelection();
        }
        // Tag rows of the old category mean nothing in the new lists, so both become -1. A lost
        // category selection falls back to row 0: row 3 gives {3, -1, -1}, no row gives {0, -1,
        // -1}.
        settings = {std::max(row, 0), -1, -1};
        // The order matters: the manager needs the new category before it rebuilds the lists, and
        // ReloadDefTables then reads its rows from the manager and its tags from the rebuilt
        // lists.
        manager->SetPaneSettings(settings);
        manager->RebuildTagLists();
        ReloadDefTables();
    } else if (table == mScriptDefsTable) {
        settings.scriptTagRow = row;
    } else {
        settings.sceneTagRow = row;
    }
    manager->SetPaneSettings(settings);
    UpdateControls();
}

void SCNavTagsViewController::UpdateEditActions() { mEditable = !mController.IsEditingLocked(); }

// Runs after anything that can change the selection, the tag mode or the lock. The mode button is
// set before the lock is tested, so a locked pane still shows the tag mode, while its seven edit
// buttons go off.
void SCNavTagsViewController::UpdateControls()
{
    mTagsModeBttn->setEnabled(IsTaggingEnabled());
    mTagsModeBttn->setChecked(IsTagModeOn());
    UpdateEditActions();
    if (!mEditable) {
        for (QToolButton* button : {mAddCategoryBttn, mDeleteCategoryBttn, mReorderCatUp, mReorderCatDown,
                                    mAddSceneDefinitionBttn, mDeleteSceneDefinitionBttn, mDeleteScriptDefinitionBttn})
            button->setEnabled(false);
        return;
    }
    SVTagDisplayMgr* manager = SVNavTagsController::GetDisplayMgr();
    SVScript* script = SVNavTagsController::GetFrontScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    // Without a front script or its text nothing counts as writable, which turns off the edit
    // buttons below.
    const bool writable = text && !text->IsReadOnly();
    const bool editCondition = manager && manager->GetScriptDisplay() && script && script->GetSceneCount() > 0 && writable;
    const int categoryRow = SelectedRow(mCatTable);
    mAddCategoryBttn->setEnabled(manager && writable);
    // Row 0 is not a category and -1 means no selection, so neither can be deleted.
    mDeleteCategoryBttn->setEnabled(manager && writable && categoryRow != 0 && categoryRow != -1);
    // Row 1 holds the first category and cannot move up, so moving up starts at row 2. With 3
    // categories in rows 1 to 3, rows 1 and 2 can move down and row 3 cannot, as 3 < 3 fails.
    mReorderCatUp->setEnabled(editCondition && categoryRow >= 2);
    mReorderCatDown->setEnabled(editCondition && categoryRow >= 1 && categoryRow < mController.GetCategoryCount());
    // A text here implies a script, since the text was taken from it, so the script needs no test
    // of its own. The selection is first resolved to a range, and no scenes in that range means it
    // lies outside them.
    const bool inScene =
        text && !script->GetScenesFromRange(SVRangeSpec(text->ResolveRange(SVSelectionRangeSpec()))).empty();
    const bool canTagScene = editCondition && IsTagModeOn() && inScene;
    mAddSceneDefinitionBttn->setEnabled(canTagScene);
    mAddSceneDefinitionBttn->setToolTip(QString::fromUtf8(canTagScene ? kAddSceneTagTip : kAddSceneTagOffTip));
    mDeleteSceneDefinitionBttn->setEnabled(writable && SelectedRow(mSceneDefsTable) >= 0);
    mDeleteScriptDefinitionBttn->setEnabled(writable && SelectedRow(mScriptDefsTable) >= 0);
}

void SCNavTagsViewController::SetHeading(const QString& text, bool enabled)
{
    mHeadingTextField->setText(text);
    // A long heading can be cut off in the one-line field; the tool tip has it in full.
    mHeadingTextField->setToolTip(text);
    mHeadingTextField->setEnabled(enabled);
    QPalette palette = mHeadingTextField->palette();
    palette.setColor(QPalette::Text, palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    mHeadingTextField->setPalette(palette);
}

// The dialog starts with the current scene, or with the selected scenes when the selection reaches
// more than one. A selection across three scenes offers those three; one within a single scene
// leaves the current scene in place.
void SCNavTagsViewController::AddDefinition()
{
    SVTagDisplayMgr* manager = SVNavTagsController::GetDisplayMgr();
    SVScript* script = SVNavTagsController::GetFrontScript();
    if (!manager || !script || !mEditable)
        return;
    std::vector<SVScene> scenes;
    if (manager->GetCurrentSceneIndex() >= 0)
        scenes.push_back(script->GetScene(manager->GetCurrentSceneIndex()));
    if (SVSPText* text = script->GetText()) {
        const SVScript::SceneVector selected =
            script->GetScenesFromRange(SVRangeSpec(text->ResolveRange(SVSelectionRangeSpec())));
        if (selected.size() > 1)
            scenes.assign(selected.begin(), selected.end());
    }
    SCTagSceneDialog dialog(*manager, scenes, mTagsView);
    if (sv::platform::RunModal(dialog) != 1)
        return;
    // The dialog's category rows are one ahead of the pane's category indices: row 3 is category
    // 2, and row 0 gives -1.
    const SVUUID category = mController.GetCategoryIdAt(dialog.GetCatRow() - 1);
    SVTagEditController* tagger = manager->GetTagEditController();
    if (!tagger)
        return;
    // Each scene's index is looked up just before it is tagged, and the pane is refreshed once
    // after the last scene.
    for (const SVScene& scene : dialog.GetSelectedScenes())
        tagger->TagSceneHeading(script->FindSceneIndex(scene), dialog.GetLabel(), category);
    mController.Refresh();
}

// Selection signals are not blocked here, unlike in the reloads: moving to the last row runs
// SelectionChanged, which stores the category and rebuilds the tag lists for it.
void SCNavTagsViewController::AddCategory()
{
    SCTagCategoryDialog dialog(mController, mTagsView);
    if (sv::platform::RunModal(dialog) == 1) {
        const int last = mCatModel->rowCount() - 1;
        SelectRow(last, mCatTable);
        if (last >= 0)
            mCatTable->scrollTo(mCatModel->index(last, 0));
    }
}

void SCNavTagsViewController::EditCategory(int row)
{
    // Rejects row 0, which is no category, and -1. The dialog takes the category index, so row 3
    // edits category 2.
    if (row <= 0)
        return;
    SCTagCategoryDialog dialog(mController, row - 1, mTagsView);
    if (sv::platform::RunModal(dialog) == 1)
        mController.Refresh();
}

void SCNavTagsViewController::EditDefinition(bool fromSceneList, int row)
{
    const SVTagDefinition* definition =
        fromSceneList ? mController.GetSceneTagAt(row) : mController.GetScriptTagAt(row);
    if (!definition)
        return;
    SCTagDefinitionDialog dialog(mController, *definition, mTagsView);
    // The result is not looked at: the tables are reloaded after a cancelled dialog too.
    sv::platform::RunModal(dialog);
    ReloadTables();
}

void SCNavTagsViewController::DeleteCategory() { mController.DeleteCategory(); }

void SCNavTagsViewController::ReorderCategory(bool up) { mController.MoveCategory(up); }

void SCNavTagsViewController::DeleteDefinition(bool fromSceneList) { mController.DeleteTag(fromSceneList); }

void SCNavTagsViewController::ShowMenuForHeader(SCTagDefTableHdrView& header)
{
    QWidget* window = header.window();
    // The menu opens at the lower left corner of the first column, in window coordinates. For a
    // header 20 pixels high whose corner lies at (100, 300) in the window, with no horizontal
    // scrolling, that is (100, 320).
    const QPoint origin = header.mapTo(window, QPoint(header.sectionViewportPosition(0), header.height()));
    mController.ShowTagListMenu(origin.x(), origin.y());
    // Besides the rows, this renews the script table's title from the list mode.
    ReloadDefTables();
}
