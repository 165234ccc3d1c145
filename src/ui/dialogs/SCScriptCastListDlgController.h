#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;
class SCCastListTableView;
class SCCastListTableViewController;
class SVCastListRenamer;
class SVScript;
struct SCScriptCastListDlg;

// The modal Cast List dialog of a script: how every cast list of the script is ordered
// (alphabetical, order of appearance, custom: the button group's ids are the sort options 0 to 2)
// and, under the custom order, the script's cast list to arrange by dragging (the table is
// enabled only then). OK after a change stores the option and, under the custom order, the
// table's order, then posts "castlist sort order changed" (from the script), "Text Changed"
// (from its text) and "Doc Modified", so that the document asks before a close drops it. OK
// without a change and Cancel store and post nothing.
class SCScriptCastListDlgController : public QObject {
    Q_OBJECT
public:
    static constexpr char kTitle[] = "Cast List";
    // The dialog's result codes.
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;

    // Runs the dialog for the script through the modal presenter; answers its result code.
    static int DoScriptCastListDlg(SVScript& script, QWidget* parent = nullptr);

    // The dialog for the script, filled (not shown); renames typed into the table go to the
    // renamer (the navigator's cast-list pane), none when null.
    SCScriptCastListDlgController(SVScript& script, SVCastListRenamer* renamer, QWidget* parent = nullptr);
    ~SCScriptCastListDlgController() override;

    void SortChanged(int option);
    void Ok();
    void Cancel();
    void SetDocumentDirty(bool dirty) { mDocumentIsDirty = dirty; }
    // Ctrl+Up and Ctrl+Down in the dialog move the selected name, as the buttons do.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QDialog& GetDialog() const { return *mDialog; }
    QButtonGroup* GetSortOrderMatrix() const { return mSortOrderMatrix; }
    QLabel* GetSortLabel() const { return mSortLabel; }
    SCCastListTableView* GetCastListTable() const { return mCastListTable; }
    SCCastListTableViewController& GetTableController() const { return *mTableController; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QPushButton* GetMoveUpButton() const { return mMoveUpButton; }
    QPushButton* GetMoveDownButton() const { return mMoveDownButton; }
    int GetSortOrder() const { return mSortOrder; }

private:
    void LoadSortPreference();
    void EnableCastListTable();
    void SaveSortPreference();
    // Moves the selected name one place (-1 up, 1 down) and keeps it selected.
    void MoveSelected(int step);
    // The move buttons: on while the custom order is chosen and the selected name can move.
    void EnableMoveButtons();
    int SelectedRow() const;

    QPointer<QDialog> mDialog;
    // The dialog as the events it passes on name it (also while it is being destroyed).
    QObject* mDialogObject = nullptr;
    QPushButton* mMoveUpButton = nullptr;
    QPushButton* mMoveDownButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mOkButton = nullptr;
    SCCastListTableView* mCastListTable = nullptr;
    SCCastListTableViewController* mTableController = nullptr;
    QButtonGroup* mSortOrderMatrix = nullptr;
    int mSortOrder = 0;
    QLabel* mSortLabel = nullptr;
    std::unique_ptr<SCScriptCastListDlg> mScriptCastListDialog;
    SVScript& mScript;
    bool mDocumentIsDirty = false;
};
