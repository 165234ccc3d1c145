#pragma once

#include "core/services/display/SVScriptPaneInterface.h"

class QLineEdit;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class SCNavTagsController;
class SCTagDefTableHdrView;
class SCTagsTableHeaderCell;
class SCTagsTableModel;

// The controls of the tags pane: the heading of the current scene, the category table, the
// current scene's tags and the second tag list (in a split that keeps its divider), the category
// and tag buttons and the tag-mode button. The category header starts the import, the second
// list's header opens the list-mode menu. Built in code; the pane owns the root view.
class SCNavTagsViewController {
public:
    static constexpr char kSplitterKey[] = "NavTagsSplitView";
    static constexpr char kSceneTagsTitle[] = "Tags in Scene with Category";
    static constexpr char kAddSceneTagTip[] = "Add a tag to the current scene";
    static constexpr char kAddSceneTagOffTip[] = "To add scene tags, turn on Tags Mode in the Production menu";

    explicit SCNavTagsViewController(SCNavTagsController& controller);
    ~SCNavTagsViewController();
    SCNavTagsViewController(const SCNavTagsViewController&) = delete;
    SCNavTagsViewController& operator=(const SCNavTagsViewController&) = delete;

    QWidget* GetTagsView() const { return mTagsView; }

    void ReloadTables();
    void ReloadCatTable();
    void ReloadDefTables();
    // A row of 0 or more is selected alone; a negative row leaves the table.
    void SelectRow(int row, QTableView* table);
    void ApplySettings(const SVNavTagCtlrSettings& settings);
    void UpdateControls();
    void UpdateEditActions();
    void SetHeading(const QString& text, bool enabled);
    // The selected row of a table; -1 without one.
    static int SelectedRow(const QTableView* table);

    // ---- the writer's actions ----
    // The scene dialog for the current scene (or the selected scenes); OK tags each heading.
    void AddDefinition();
    void AddCategory();
    void EditCategory(int row);
    void DeleteCategory();
    void ReorderCategory(bool up);
    // The tag definition dialog for the row of the scene list or of the second list.
    void EditDefinition(bool fromSceneList, int row);
    void DeleteDefinition(bool fromSceneList);
    void ShowMenuForHeader(SCTagDefTableHdrView& header);

    QTableView* CategoryTable() const { return mCatTable; }
    QTableView* SceneTable() const { return mSceneDefsTable; }
    QTableView* ScriptTable() const { return mScriptDefsTable; }
    QLineEdit* HeadingField() const { return mHeadingTextField; }
    QSplitter* Splitter() const { return mSplitView; }
    QToolButton* AddCategoryButton() const { return mAddCategoryBttn; }
    QToolButton* DeleteCategoryButton() const { return mDeleteCategoryBttn; }
    QToolButton* UpButton() const { return mReorderCatUp; }
    QToolButton* DownButton() const { return mReorderCatDown; }
    QToolButton* AddSceneTagButton() const { return mAddSceneDefinitionBttn; }
    QToolButton* DeleteSceneTagButton() const { return mDeleteSceneDefinitionBttn; }
    QToolButton* DeleteScriptTagButton() const { return mDeleteScriptDefinitionBttn; }
    QToolButton* TagsModeButton() const { return mTagsModeBttn; }
    SCTagsTableModel& CategoryModel() const { return *mCatModel; }
    SCTagsTableModel& ScriptModel() const { return *mScriptModel; }

private:
    void Build();
    void SelectionChanged(QTableView* table);

    SCNavTagsController& mController;
    QWidget* mTagsView;
    QSplitter* mSplitView = nullptr;
    QTableView* mCatTable = nullptr;
    QTableView* mSceneDefsTable = nullptr;
    QTableView* mScriptDefsTable = nullptr;
    QLineEdit* mHeadingTextField = nullptr;
    QToolButton* mAddCategoryBttn = nullptr;
    QToolButton* mDeleteCategoryBttn = nullptr;
    QToolButton* mReorderCatUp = nullptr;
    QToolButton* mReorderCatDown = nullptr;
    QToolButton* mAddSceneDefinitionBttn = nullptr;
    QToolButton* mDeleteSceneDefinitionBttn = nullptr;
    QToolButton* mDeleteScriptDefinitionBttn = nullptr;
    QToolButton* mTagsModeBttn = nullptr;
    SCTagsTableModel* mCatModel = nullptr;
    SCTagsTableModel* mSceneModel = nullptr;
    SCTagsTableModel* mScriptModel = nullptr;
    SCTagsTableHeaderCell* mCatHeader = nullptr;
    SCTagDefTableHdrView* mScriptHeader = nullptr;
    bool mEditable = false;
};
