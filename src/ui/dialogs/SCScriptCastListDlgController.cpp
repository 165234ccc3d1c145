/*
 * Runs the modal dialog that chooses how a script's cast lists are sorted and lets the writer
 * arrange the custom order. The controller lives on the stack for one run and deletes the QDialog
 * at its end. Choices gather in mSortOrder and the table controller, marked by a dirty flag, until
 * Ok writes them to the script and posts the notices; Cancel only closes the dialog. The table and
 * the move buttons work only in custom order, so a change of option, selection or rows leads to
 * the enabling methods.
 */
#include "ui/dialogs/SCScriptCastListDlgController.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/cast/SVCastList.h"
#include "model/navigator/castlist/SVNavCastListController.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/SCCastListTableView.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/dialogs/SCScriptCastListDlg.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr char kSortOrderChanged[] = "castlist sort order changed";

constexpr int kShownRows = 12;

// A title's position becomes its button id and then the sort option stored in the script, so the
// order here must match the SVCastList option values.
constexpr std::array kSortOptionTitles{"Alphabetical", "Order of appearance in each scene", "Custom order"};

} // namespace

int SCScriptCastListDlgController::DoScriptCastListDlg(SVScript& script, QWidget* parent)
{
    // The navigator's cast-list pane takes the renames while it is shown; without it this
    // dialog's table offers none.
    SCScriptCastListDlgController controller(script, SVNavCastListController::GetShown(), parent);
    return sv::platform::RunModal(controller.GetDialog());
}

SCScriptCastListDlgController::SCScriptCastListDlgController(SVScript& script, SVCastListRenamer* renamer,
                                                             QWidget* parent)
    : mDialog(new QDialog(parent)), mScriptCastListDialog(std::make_unique<SCScriptCastListDlg>()), mScript(script)
{
    mScriptCastListDialog->controller = this;
    mDialog->setWindowTitle(QString::fromLatin1(kTitle));
    mDialog->setModal(true);

    mSortLabel = new QLabel(QStringLiteral("Sort cast lists:"), mDialog);
    mSortOrderMatrix = new QButtonGroup(mDialog);
    auto* options = new QVBoxLayout;
    options->addWidget(mSortLabel);
    for (std::size_t option = 0; option < kSortOptionTitles.size(); ++option) {
        auto* button = new QRadioButton(QString::fromLatin1(kSortOptionTitles[option]), mDialog);
        mSortOrderMatrix->addButton(button, static_cast<int>(option));
        options->addWidget(button);
    }
    options->addStretch();

    mCastListTable = new SCCastListTableView(mDialog);
    mTableController = new SCCastListTableViewController(
        {QStringLiteral(" "), QString::fromLatin1(SCCastListTableViewController::kCharacterTitle)}, mDialog);
    mTableController->SetTableView(mCastListTable);
    mCastListTable->setColumnWidth(0, 28);
    // MoveSelected does not mark the dialog dirty itself and relies on this handler for it.
    mTableController->SetRowMovedHandler([this] { SetDocumentDirty(true); });
    // Tall enough for a dozen names.
    mCastListTable->setMinimumHeight(mCastListTable->verticalHeader()->defaultSectionSize() * kShownRows +
                                     mCastListTable->horizontalHeader()->sizeHint().height() +
                                     2 * mCastListTable->frameWidth());
    mCastListTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mCastListTable->setSelectionMode(QAbstractItemView::SingleSelection);

    mMoveUpButton = new QPushButton(QStringLiteral("Move Up"), mDialog);
    mMoveDownButton = new QPushButton(QStringLiteral("Move Down"), mDialog);
    mMoveUpButton->setToolTip(QStringLiteral("Moves the selected name up (%1)")
                                  .arg(QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText)));
    mMoveDownButton->setToolTip(QStringLiteral("Moves the selected name down (%1)")
                                    .arg(QKeySequence(Qt::CTRL | Qt::Key_Down).toString(QKeySequence::NativeText)));
    mMoveUpButton->setAutoDefault(false);
    mMoveDownButton->setAutoDefault(false);
    connect(mMoveUpButton, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(mMoveDownButton, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    // The keys reach the table first (which would move its current row), else the dialog.
    mCastListTable->installEventFilter(this);
    mDialogObject = mDialog.data();
    mDialogObject->installEventFilter(this);
    auto* moves = new QHBoxLayout;
    moves->addWidget(mMoveUpButton);
    moves->addWidget(mMoveDownButton);
    moves->addStretch();
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(mCastListTable, 1);
    tableColumn->addLayout(moves);

    auto* buttons = new QDialogButtonBox(mDialog);
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);
    connect(mOkButton, &QPushButton::clicked, this, &SCScriptCastListDlgController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCScriptCastListDlgController::Cancel);

    auto* body = new QHBoxLayout;
    body->addLayout(options);
    body->addLayout(tableColumn, 1);
    auto* layout = new QVBoxLayout(mDialog);
    layout->addLayout(body);
    layout->addWidget(buttons);

    // What the writer sees: every cast member in the order the script's custom order gives.
    LoadSortPreference();
    const SVCastListUtils utils(&mScript);
    SVCastList castList = utils.GetScriptCastList();
    utils.SortByCustomOrder(castList);
    mTableController->SetData(castList, renamer);
    connect(mSortOrderMatrix, &QButtonGroup::idClicked, this, &SCScriptCastListDlgController::SortChanged);
    // A view gets a new selection model with each setModel, so this connection would be lost if
    // the table were given a model after it.
    connect(mCastListTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { EnableMoveButtons(); });
    connect(mTableController, &QAbstractItemModel::modelReset, this, [this] { EnableMoveButtons(); });
    EnableMoveButtons();
    // Clears whatever the set-up may have marked, so an untouched dialog leaves the script alone
    // on OK.
    SetDocumentDirty(false);
}

bool SCScriptCastListDlgController::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == mCastListTable || watched == mDialogObject) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+Up passes through. A matched key is
        // consumed even when no move is possible, which keeps the table from moving its current
        // row.
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveSelected(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

int SCScriptCastListDlgController::SelectedRow() const
{
    return mTableController->SelectedRow();
}

void SCScriptCastListDlgController::EnableMoveButtons()
{
    const bool custom = mSortOrder == SVCastList::kCustomOrder;
    const int row = SelectedRow();
    // With three rows, row 0 can only go down, row 2 can only go up (2 + 1 is not below 3), and a
    // negative row turns both buttons off.
    mMoveUpButton->setEnabled(custom && row > 0);
    mMoveDownButton->setEnabled(custom && row >= 0 && row + 1 < mTableController->rowCount());
}

void SCScriptCastListDlgController::MoveSelected(int step)
{
    const int row = SelectedRow();
    // The Ctrl keys come here whatever the buttons' state, so the sort order is tested again; a
    // move that MoveRowBy refuses leaves the selection as it is.
    if (mSortOrder != SVCastList::kCustomOrder || !mTableController->MoveRowBy(row, step))
        return;
    // The selection follows the name: moving row 4 by -1 selects row 3, so repeated presses carry
    // the same name on.
    const QModelIndex moved = mTableController->index(row + step, mTableController->columnCount() - 1);
    mCastListTable->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    mCastListTable->setCurrentIndex(moved);
    mCastListTable->scrollTo(moved);
    EnableMoveButtons();
}

SCScriptCastListDlgController::~SCScriptCastListDlgController()
{
    // A parent widget may already have deleted the dialog, and the table with it. Otherwise the
    // table lets go of its model first, so that it does not react to the model while the dialog's
    // children are being deleted.
    if (mDialog) {
        mCastListTable->setModel(nullptr);
        delete mDialog.data();
    }
}

void SCScriptCastListDlgController::LoadSortPreference()
{
    mSortOrder = mScript.GetCastListSortOption();
    // An option with no matching button checks none here, while mSortOrder keeps the script's
    // value.
    if (QAbstractButton* button = mSortOrderMatrix->button(mSortOrder))
        button->setChecked(true);
    EnableCastListTable();
}

void SCScriptCastListDlgController::EnableCastListTable()
{
    mCastListTable->setEnabled(mSortOrder == SVCastList::kCustomOrder);
    if (mMoveUpButton)
        EnableMoveButtons();
}

void SCScriptCastListDlgController::SortChanged(int option)
{
    mSortOrder = option;
    if (QAbstractButton* button = mSortOrderMatrix->button(option))
        button->setChecked(true);
    EnableCastListTable();
    // Clicking the option already in force also counts as a change.
    SetDocumentDirty(true);
}

void SCScriptCastListDlgController::SaveSortPreference()
{
    mScript.SetCastListSortOption(mSortOrder);
    // The custom order is saved whatever option is chosen, so arranged rows are kept even under
    // another sort.
    mScript.SaveCustomCastOrder(mTableController->GetCastList());
    // Posted after both saves, so observers read the new values.
    SVNotificationCenter::GetInstance().PostNotification(kSortOrderChanged, &mScript);
}

void SCScriptCastListDlgController::Ok()
{
    // Without a change the script is neither written nor marked as modified.
    if (mDocumentIsDirty) {
        SaveSortPreference();
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kTextChanged, mScript.GetText());
        mScript.PostDocModified();
        SetDocumentDirty(false);
    }
    mDialog->done(kConfirmed);
}

void SCScriptCastListDlgController::Cancel()
{
    mDialog->done(kCancelled);
}
