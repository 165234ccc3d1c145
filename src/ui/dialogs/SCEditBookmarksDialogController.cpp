/*
 * Ties the bookmark widgets to the dialog's working list. The row number is the only link between
 * the two: row n of the table is bookmark n of the dialog, so any change in the number of
 * bookmarks must go through ReloadTable. Every change of selection ends in SelectionDidChange,
 * which sets the buttons and the name field. Edits go to the dialog at once, but only Ok commits
 * them.
 */
#include "ui/dialogs/SCEditBookmarksDialogController.h"

#include "model/textcommands/SVEditBookmarksDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

SCEditBookmarksDialogController::SCEditBookmarksDialogController(SVEditBookmarksDialog& dialog, QWidget* parent)
    : SCWindowController(parent), mDialog(dialog)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(true);
    auto* label = new QLabel(QStringLiteral("Bookmark name:"), this);
    mTitleField = new QLineEdit(this);
    mBookmarksTable = new QListWidget(this);
    mBookmarksTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mBookmarksTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mGotoButton = new QPushButton(QStringLiteral("Go To"), this);
    mDeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);
    auto* actions = new QWidget(this);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mGotoButton);
    row->addWidget(mDeleteButton);
    row->addStretch();
    LayOut({mBookmarksTable, label, mTitleField, actions}, {mCancelButton, mOkButton});
    connect(mBookmarksTable, &QListWidget::itemSelectionChanged, this, [this] { SelectionDidChange(); });
    connect(mBookmarksTable, &QListWidget::itemDoubleClicked, this, [this] { GotoBookmark(); });
    connect(mTitleField, &QLineEdit::textEdited, this, [this] { TitleDidChange(); });
    connect(mGotoButton, &QPushButton::clicked, this, [this] { GotoBookmark(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DeleteBookmark(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    WindowDidLoad();
}

void SCEditBookmarksDialogController::WindowDidLoad()
{
    const bool any = mDialog.GetBookmarkCount() > 0;
    ReloadTable(any ? 0 : -1);
    // This comes after ReloadTable, whose SelectionDidChange has already set the field and buttons
    // by the selection; here the table itself is switched as well.
    for (QWidget* control : {static_cast<QWidget*>(mTitleField), static_cast<QWidget*>(mBookmarksTable),
                             static_cast<QWidget*>(mGotoButton), static_cast<QWidget*>(mDeleteButton)})
        control->setEnabled(any);
}

void SCEditBookmarksDialogController::ReloadTable(int row)
{
    {
        // Clearing and selecting would emit itemSelectionChanged while the rows are only partly
        // rebuilt. The signals stay blocked for this scope, and SelectionDidChange then runs once
        // by hand on the finished table.
        const QSignalBlocker quiet(mBookmarksTable);
        mBookmarksTable->clear();
        for (int index = 0; index < mDialog.GetBookmarkCount(); ++index)
            mBookmarksTable->addItem(QString::fromStdString(mDialog.GetBookmarkName(index)));
        if (row >= 0 && row < mBookmarksTable->count())
            mBookmarksTable->setCurrentRow(row);
    }
    SelectionDidChange();
}

int SCEditBookmarksDialogController::SelectedRow() const
{
    // The selection is asked, not the current row, since a list can have a current row that is not
    // selected.
    const QList<QListWidgetItem*> selected = mBookmarksTable->selectedItems();
    return selected.isEmpty() ? -1 : mBookmarksTable->row(selected.front());
}

void SCEditBookmarksDialogController::SelectionDidChange()
{
    const int row = SelectedRow();
    const bool selected = row >= 0;
    mGotoButton->setEnabled(selected);
    mDeleteButton->setEnabled(selected);
    mTitleField->setEnabled(selected);
    // setText emits textChanged but not textEdited, so filling the field does not come back
    // through TitleDidChange as a rename.
    mTitleField->setText(selected ? QString::fromStdString(mDialog.GetBookmarkName(row)) : QString());
}

void SCEditBookmarksDialogController::TitleDidChange()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    mDialog.RenameBookmark(row, mTitleField->text().toStdString());
    // The row shows the name read back from the dialog, not the typed text, so the table matches
    // what the list holds.
    if (QListWidgetItem* item = mBookmarksTable->item(row))
        item->setText(QString::fromStdString(mDialog.GetBookmarkName(row)));
}

void SCEditBookmarksDialogController::GotoBookmark()
{
    const int row = SelectedRow();
    if (row >= 0)
        mDialog.GoToBookmark(row);
}

void SCEditBookmarksDialogController::DeleteBookmark()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    mDialog.DeleteBookmark(row);
    // The selection stays at the same place, or moves to the new last row. Deleting row 2 of 3
    // leaves 2 bookmarks, and min(2, 1) selects row 1; deleting the only one gives min(0, -1) =
    // -1, which selects nothing and switches the field and buttons off.
    ReloadTable(std::min(row, mDialog.GetBookmarkCount() - 1));
}

void SCEditBookmarksDialogController::Ok()
{
    mDialog.Commit();
    done(1);
}

void SCEditBookmarksDialogController::Cancel()
{
    done(0);
}
