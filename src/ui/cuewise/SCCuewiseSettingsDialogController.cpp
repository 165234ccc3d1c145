/*
 * Builds the two tabs of the settings dialog in the constructor, fills them in Begin and carries
 * the user's actions to the model. The lists live in the model: handlers edit them there and bring
 * the table and the edit field in line, with mFilling keeping the table's own signals from coming
 * back as user actions. The options stay in the widgets and mMatchColor until SaveOptions collects
 * them. Confirm and CancelDialog both close through Finish, which mFinished lets run once, and the
 * model hears of the end through Ended.
 */
#include "ui/cuewise/SCCuewiseSettingsDialogController.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/cuewise/SCCuewiseListWidget.h"
#include "ui/cuewise/SCCuewiseSettingsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kNewEntryName = "New Entry";

QString Shown(const std::string& text) { return QString::fromStdString(text); }

// The item is the index of the list pop-up cast straight to the enumeration, so the names added to
// mListPopUp have to stand in the order of SVCuewisePopUpItem.
SVCuewiseListNumber NumberOfItem(int item)
{
    return sv::cuewise::ToNumber(static_cast<SVCuewisePopUpItem>(item));
}

bool HasSeparator(SVCuewiseListNumber number)
{
    return number == SVCuewiseListNumber::kSceneIntros || number == SVCuewiseListNumber::kTimesOfDay;
}

} // namespace

SCCuewiseSettingsDialogController::SCCuewiseSettingsDialogController(SCCuewiseSettingsDialog& model, QWidget& window)
    : mModel(model), mDialog(new QDialog(&window))
{
    mDialog->setWindowTitle(QStringLiteral("Cuewise"));
    mDialog->setWindowModality(Qt::WindowModal);
    // The limit is the script window's size less the inset, and at least 1 by 1: a window of 800
    // by 600 allows 785 by 585, while one 10 wide would give -5 and is raised to 1.
    mDialog->setMaximumSize((window.size() - QSize(kWindowInset, kWindowInset)).expandedTo(QSize(1, 1)));
    auto* layout = new QVBoxLayout(mDialog);
    mTabs = new QTabWidget(mDialog);
    mTabs->addTab(BuildListsTab(), QStringLiteral("Lists"));
    mTabs->addTab(BuildOptionsTab(), QStringLiteral("Options"));
    layout->addWidget(mTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, mDialog);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &SCCuewiseSettingsDialogController::Confirm);
    // Cancel, Escape and the window's close button.
    connect(mDialog, &QDialog::rejected, this, [this] {
        // The done() call in Finish emits rejected again when it closes with Rejected; by then
        // mFinished is set, so the cancelling is not repeated.
        if (!mFinished)
            CancelDialog();
    });
    connect(mDialog, &QDialog::finished, this, [this] { mModel.Ended(); });
    // Gone with its script window before it was answered: nothing more is done to the lists.
    connect(mDialog, &QObject::destroyed, this, [this] {
        // The flag is set as it is tested, so an ending that was already reported through finished
        // is not reported here again.
        if (!std::exchange(mFinished, true))
            mModel.Ended();
    });
    // Connected after both tabs are in place, so adding them saves nothing. Coming back to the
    // Lists tab stores the options at once, without waiting for OK.
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kListsTab)
            SaveOptions();
    });
}

SCCuewiseSettingsDialogController::~SCCuewiseSettingsDialogController()
{
    // The pointer is null when the script window took the dialog with it. Otherwise the
    // connections are cut first, so that the destroyed signal of the delete does not reach a
    // controller that is going away itself.
    if (mDialog) {
        mDialog->disconnect(this);
        delete mDialog.data();
    }
}

QDialog* SCCuewiseSettingsDialogController::GetDialog() const { return mDialog.data(); }

QWidget* SCCuewiseSettingsDialogController::BuildListsTab()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    mListPopUp = new QComboBox(panel);
    mListPopUp->addItems({QStringLiteral("Characters"), QStringLiteral("Extensions"), QStringLiteral("Scene Intros"),
                          QStringLiteral("Locations"), QStringLiteral("Times of Day"), QStringLiteral("Transitions")});
    layout->addWidget(mListPopUp);
    mTable = new SCCuewiseListWidget(panel);
    layout->addWidget(mTable);
    mEditField = new QLineEdit(panel);
    mEditField->setObjectName(QStringLiteral("editText"));
    layout->addWidget(mEditField);
    auto* row = new QHBoxLayout;
    mNewButton = new QPushButton(QStringLiteral("New"), panel);
    mRebuildButton = new QPushButton(QStringLiteral("Rebuild"), panel);
    mAlphabetizeButton = new QPushButton(QStringLiteral("Alphabetize"), panel);
    mDeleteButton = new QPushButton(QStringLiteral("Delete"), panel);
    for (QPushButton* button : {mNewButton, mRebuildButton, mAlphabetizeButton, mDeleteButton}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Return in the edit
        // field could then press New instead of OK.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    mSeparatorBox = new QWidget(panel);
    auto* separator = new QHBoxLayout(mSeparatorBox);
    separator->setContentsMargins(0, 0, 0, 0);
    separator->addWidget(new QLabel(QStringLiteral("Separator:"), mSeparatorBox));
    mSeparatorField = new QLineEdit(mSeparatorBox);
    separator->addWidget(mSeparatorField);
    layout->addWidget(mSeparatorBox);

    connect(mListPopUp, &QComboBox::currentIndexChanged, this, &SCCuewiseSettingsDialogController::ChooseList);
    connect(mTable, &QListWidget::currentRowChanged, this, [this] {
        // While a handler changes the table, its rows and the model's can differ, so refreshing is
        // left to that handler.
        if (!mFilling)
            RefreshEditControls();
    });
    // The signal comes from the list's model, not from the widget. Qt gives the destination as the
    // row the moved one lands in front of, counted before the move: row 1 dropped below row 3
    // arrives as 1 and 4.
    connect(mTable->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int to) { TableRowsMoved(start, to); });
    // textEdited fires for typing and not for setText, so RefreshEditControls can fill both fields
    // without its text coming back as an edit.
    connect(mEditField, &QLineEdit::textEdited, this, &SCCuewiseSettingsDialogController::EditTyped);
    connect(mSeparatorField, &QLineEdit::textEdited, this, &SCCuewiseSettingsDialogController::SeparatorTyped);
    connect(mNewButton, &QPushButton::clicked, this, &SCCuewiseSettingsDialogController::AddEntry);
    connect(mDeleteButton, &QPushButton::clicked, this, &SCCuewiseSettingsDialogController::DeleteEntry);
    connect(mRebuildButton, &QPushButton::clicked, this, &SCCuewiseSettingsDialogController::RebuildList);
    connect(mAlphabetizeButton, &QPushButton::clicked, this, &SCCuewiseSettingsDialogController::AlphabetizeList);
    return panel;
}

QWidget* SCCuewiseSettingsDialogController::BuildOptionsTab()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    // Appends each box to the layout, so the order of the calls is the order on the tab.
    const auto box = [&](const char* title) {
        auto* check = new QCheckBox(QString::fromUtf8(title), panel);
        layout->addWidget(check);
        return check;
    };
    mCharacter = box("Character");
    mGuess = box("Guess Characters");
    mTabToExtension = box("Tab To Character Extension");
    mSceneHeading = box("Scene Heading");
    mSceneHeading->setObjectName(QStringLiteral("slug"));
    mTransition = box("Transition");
    mUseWindow = box("Use Cuewise Window");
    mAutoPosition = box("Auto Position Window");
    auto* colorRow = new QHBoxLayout;
    mColorLabel = new QLabel(QStringLiteral("Match Colour:"), panel);
    mColorButton = new QPushButton(panel);
    mColorButton->setAutoDefault(false);
    colorRow->addWidget(mColorLabel);
    colorRow->addWidget(mColorButton);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    auto* sortRow = new QFormLayout;
    mSortOrder = new QComboBox(panel);
    mSortOrder->addItems({QStringLiteral("By Name"), QStringLiteral("As Listed")});
    sortRow->addRow(QStringLiteral("List Order:"), mSortOrder);
    layout->addLayout(sortRow);
    mSortByDialogues = box("Sort Characters By Number of Dialogues");
    layout->addStretch();

    connect(mCharacter, &QCheckBox::toggled, this, &SCCuewiseSettingsDialogController::RefreshEnabling);
    connect(mUseWindow, &QCheckBox::toggled, this, &SCCuewiseSettingsDialogController::RefreshEnabling);
    connect(mColorButton, &QPushButton::clicked, this, [this] {
        // The chooser opens without blocking and deletes itself when closed. The colour picked is
        // held in mMatchColor until SaveOptions writes it.
        auto* chooser = new QColorDialog(sv::platform::ToQColor(mMatchColor), mDialog);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        connect(chooser, &QColorDialog::colorSelected, this, &SCCuewiseSettingsDialogController::SetMatchColor);
        chooser->open();
    });
    return panel;
}

// ---- opening and closing ----

void SCCuewiseSettingsDialogController::Begin()
{
    ShowOptions();
    {
        // The pop-up is silenced and ChooseList called by hand: an index that does not change
        // sends no signal, and one that does would choose the list twice.
        const QSignalBlocker quiet(mListPopUp);
        mListPopUp->setCurrentIndex(static_cast<int>(SVCuewisePopUpItem::kCharacters));
    }
    ChooseList(mListPopUp->currentIndex());
    mTabs->setCurrentIndex(kListsTab);
    mDialog->open();
}

void SCCuewiseSettingsDialogController::Confirm()
{
    if (mFinished)
        return;
    // The model settles the lists first and the table is filled from the result. The options are
    // stored before Finish, so a redraw there comes after them.
    mModel.Confirm();
    ShowTable();
    SaveOptions();
    Finish(QDialog::Accepted);
}

void SCCuewiseSettingsDialogController::CancelDialog()
{
    if (mFinished)
        return;
    mModel.Cancel();
    Finish(QDialog::Rejected);
}

void SCCuewiseSettingsDialogController::Finish(int code)
{
    // Set before done(), which emits its signals on the spot. Escape, for example, leads through
    // rejected and CancelDialog to here; the inner done() emits rejected and finished, and the
    // outer one then emits finished as well, which Ended tolerates because its pointer is empty by
    // then.
    mFinished = true;
    if (mModel.IsChanged())
        if (const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance())
            display->RedrawFrontDocument();
    if (mDialog)
        mDialog->done(code);
}

// ---- the lists tab ----

int SCCuewiseSettingsDialogController::SelectedRow() const
{
    // Checked against the model's rows, since callers index GetRows with the result: with 3 rows,
    // 0 to 2 pass, while 3 or the -1 of a table without a current row gives -1.
    const int row = mTable->currentRow();
    return row >= 0 && row < static_cast<int>(mModel.GetRows().size()) ? row : -1;
}

void SCCuewiseSettingsDialogController::ShowTable()
{
    {
        // The blocker silences the widget alone and its model still emits; mFilling covers the
        // handlers of both.
        mFilling = true;
        const QSignalBlocker quiet(mTable);
        mTable->clear();
        for (const std::string& row : mModel.GetRows())
            mTable->addItem(Shown(row));
        // An empty list has no current row, and RefreshEditControls then clears and disables the
        // edit field.
        if (mTable->count() > 0)
            mTable->setCurrentRow(0);
        mFilling = false;
    }
    mTable->setFocus();
    RefreshEditControls();
}

void SCCuewiseSettingsDialogController::RefreshEditControls()
{
    const int row = SelectedRow();
    const bool selected = row >= 0;
    mEditField->setText(selected ? Shown(mModel.GetRows()[static_cast<std::size_t>(row)]) : QString());
    mEditField->setEnabled(selected);
    mDeleteButton->setEnabled(selected);
    const SVCuewiseListNumber number = mModel.GetCurrentListNumber();
    mSeparatorBox->setVisible(HasSeparator(number));
    // For a list without a separator the box is hidden, so the time of day separator put into the
    // field is not seen.
    mSeparatorField->setText(Shown(number == SVCuewiseListNumber::kSceneIntros ? mModel.GetSceneIntroSeparator()
                                                                                : mModel.GetTimeOfDaySeparator()));
}

void SCCuewiseSettingsDialogController::ChooseList(int item)
{
    mModel.ChooseList(NumberOfItem(item));
    ShowTable();
}

void SCCuewiseSettingsDialogController::EditTyped(const QString& text)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The row is read back from the model, so the table shows what the model kept. The edit field
    // is left alone, because setText would throw its cursor to the end while the user types.
    mModel.EditRow(row, text.toStdString());
    mFilling = true;
    mTable->item(row)->setText(Shown(mModel.GetRows()[static_cast<std::size_t>(row)]));
    mFilling = false;
}

void SCCuewiseSettingsDialogController::SeparatorTyped(const QString& text)
{
    if (!mModel.SetSeparator(text.toStdString()))
        ShowAlert(SVCuewiseDialog::kNoSeparatorAlert, std::string(), 0);
}

void SCCuewiseSettingsDialogController::AddEntry()
{
    // A negative row means that nothing was added. Otherwise addItem appends, so the model's new
    // row has to be its last one for the two to agree.
    const int row = mModel.AddEntry(kNewEntryName);
    if (row < 0)
        return;
    mFilling = true;
    mTable->addItem(Shown(mModel.GetRows()[static_cast<std::size_t>(row)]));
    mFilling = false;
    // Done with mFilling off, so that the change of row puts the new name into the edit field
    // before selectAll marks it for overtyping.
    mTable->setCurrentRow(row);
    mTable->scrollToItem(mTable->item(row));
    mEditField->setFocus();
    mEditField->selectAll();
}

void SCCuewiseSettingsDialogController::DeleteEntry()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    mModel.DeleteRow(row);
    // Taking the item out makes the table pick another current row, and that signal is held back
    // until the item is gone; RefreshEditControls then shows the new current row. takeItem gives
    // up ownership, hence the delete.
    mFilling = true;
    delete mTable->takeItem(row);
    mFilling = false;
    RefreshEditControls();
}

void SCCuewiseSettingsDialogController::RebuildList()
{
    mModel.Rebuild();
    // ShowTable copies GetRows, so the model's table is built anew before it.
    mModel.BuildTable();
    ShowTable();
}

void SCCuewiseSettingsDialogController::AlphabetizeList()
{
    mModel.Alphabetize();
    mModel.DropDeletedEntries();
    mModel.BuildTable();
    ShowTable();
}

void SCCuewiseSettingsDialogController::TableRowsMoved(int from, int to)
{
    if (mFilling)
        return;
    // The list has moved its row already; the model follows it.
    mModel.MoveRow(from, to);
    RefreshEditControls();
}

// ---- the options tab ----

void SCCuewiseSettingsDialogController::ShowOptions()
{
    const SVCuewiseDialog::Options options = SVCuewiseDialog::ReadOptions();
    // A box whose state changes fires toggled and with it RefreshEnabling, but an unchanged one
    // stays silent; the call at the end covers that case.
    mCharacter->setChecked(options.characterOn);
    mGuess->setChecked(options.guessCharacters);
    mTabToExtension->setChecked(options.tabToCharacterExtension);
    mSceneHeading->setChecked(options.sceneHeadingOn);
    mTransition->setChecked(options.transitionOn);
    mUseWindow->setChecked(options.useCuewiseWindow);
    mAutoPosition->setChecked(options.autoPositionWindow);
    // A stored order outside the pop-up is pulled to its nearest entry: with two entries 5 becomes
    // 1 and -1 becomes 0. Unclamped, 5 would leave the pop-up with no entry chosen, and
    // SaveOptions would then store -1.
    mSortOrder->setCurrentIndex(std::clamp(options.listSortOrder, 0, mSortOrder->count() - 1));
    mSortByDialogues->setChecked(options.sortCharactersByDialogues);
    mMatchColor = options.matchColor;
    ShowColor();
    RefreshEnabling();
}

void SCCuewiseSettingsDialogController::RefreshEnabling()
{
    // A disabled box keeps its check mark, and SaveOptions stores it all the same.
    mGuess->setEnabled(mCharacter->isChecked());
    mAutoPosition->setEnabled(mUseWindow->isChecked());
}

void SCCuewiseSettingsDialogController::SetMatchColor(const QColor& color)
{
    if (!color.isValid())
        return;
    // A colour specified in another way, such as HSV, is turned into RGB before the conversion.
    mMatchColor = sv::platform::ToSVColor(color.toRgb());
    ShowColor();
}

void SCCuewiseSettingsDialogController::ShowColor()
{
    const QColor color = sv::platform::ToQColor(mMatchColor);
    QPixmap swatch(24, 14);
    swatch.fill(color);
    mColorButton->setIcon(QIcon(swatch));
    // name() gives the colour as #rrggbb, so pure red reads #ff0000 beside its swatch.
    mColorButton->setText(color.name());
}

void SCCuewiseSettingsDialogController::SaveOptions()
{
    // Starts from a fresh set and not from the stored one, so an option that is not copied from
    // its control here would be saved with its default.
    SVCuewiseDialog::Options options;
    options.characterOn = mCharacter->isChecked();
    options.guessCharacters = mGuess->isChecked();
    options.tabToCharacterExtension = mTabToExtension->isChecked();
    options.sceneHeadingOn = mSceneHeading->isChecked();
    options.transitionOn = mTransition->isChecked();
    options.useCuewiseWindow = mUseWindow->isChecked();
    options.autoPositionWindow = mAutoPosition->isChecked();
    options.matchColor = mMatchColor;
    options.listSortOrder = mSortOrder->currentIndex();
    options.sortCharactersByDialogues = mSortByDialogues->isChecked();
    SVCuewiseDialog::SaveOptions(options);
}
