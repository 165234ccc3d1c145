#pragma once

#include "platform/windows/SCWindowController.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class SVEditBookmarksDialog;

// The Edit Bookmarks window over the dialog's working list: the bookmarks by name, the selected
// one's name to edit (renamed at every keystroke), Go To (also a double click on a row), Delete,
// OK (writes the list into the script) and Cancel (the script is left as it was; a jump made
// stays). Without bookmarks the list, the field and both buttons are off.
class SCEditBookmarksDialogController : public SCWindowController {
public:
    static constexpr char kTitle[] = "Edit Bookmarks";

    SCEditBookmarksDialogController(SVEditBookmarksDialog& dialog, QWidget* parent);

    void GotoBookmark();
    void DeleteBookmark();
    void Ok();
    void Cancel();

    QLineEdit* GetTitleField() const { return mTitleField; }
    QListWidget* GetBookmarksTable() const { return mBookmarksTable; }
    QPushButton* GetGotoButton() const { return mGotoButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void WindowDidLoad();
    // The rows again from the list, the row (when there is one) selected.
    void ReloadTable(int row);
    void SelectionDidChange();
    void TitleDidChange();
    int SelectedRow() const;

    SVEditBookmarksDialog& mDialog;
    QLineEdit* mTitleField = nullptr;
    QListWidget* mBookmarksTable = nullptr;
    QPushButton* mGotoButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
