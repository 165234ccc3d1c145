/*
 * Runs the revisions window from building to closing, with every edit held in a working copy,
 * mRevisionsDialog, until OK. The constructor ties the table model to that copy, builds the
 * widgets, fills them and only then connects their signals. Actions on the sets change the copy at
 * once and then refresh rows, selection and buttons, while the check boxes, the pop-up and the
 * mark location are read from their controls in AcceptChanges. The copy's pointer doubles as the
 * open flag: once it is reset, IsClosed is true and the actions that need the copy return early.
 * Whichever way the window ends, the model lets go of the copy before the copy is dropped.
 */
#include "ui/revisions/SCRevisionsWindowController.h"

#include "core/services/app/SVUsageEvents.h"
#include "model/revisions/dialog/SVRevisionsDialog.h"
#include "ui/revisions/SCRevisionEditWindowController.h"
#include "ui/revisions/SCRevisionsTableModel.h"
#include "ui/revisions/SCRevisionsTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72.0;
// The box's steps and its largest value (raised to a stored location beyond it).
constexpr double kInchStep = 0.125;
// A stored location of 1800 points is 25 inches, so the box then reaches to 25 instead of 20.
constexpr double kMaxInches = 20.0;

QString Latin1(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

// The order matters: the model needs the copy before the table shows it, and Initialize needs the
// widgets that BuildWindow makes.
SCRevisionsWindowController::SCRevisionsWindowController(SVSPText& text, QWidget* parent)
    : mWindow(new QDialog(parent)), mRevisionsDialog(std::make_shared<SVRevisionsDialog>(text)),
      mModel(std::make_unique<SCRevisionsTableModel>())
{
    mModel->SetDialog(mRevisionsDialog.get());
    BuildWindow();
    Initialize();
}

SCRevisionsWindowController::~SCRevisionsWindowController()
{
    // The rows go before the working copy. The window may be going already (its parent
    // closing), so it is only asked to go.
    mModel->SetDialog(nullptr);
    // mWindow is a QPointer, so it reads as null if the window has already been destroyed.
    if (mWindow)
        mWindow->deleteLater();
}

// Makes and lays out the widgets without values or connections. The window owns them all, so the
// raw member pointers hold only as long as it lives.
void SCRevisionsWindowController::BuildWindow()
{
    QDialog& window = *mWindow;
    window.setWindowTitle(Latin1(kTitle));
    window.setWindowModality(Qt::WindowModal);

    mRevisionModeCheck = new QCheckBox(QStringLiteral("Revision Mode"), &window);
    mRevisionNumberTable = new SCRevisionsTableView(&window);
    mRevisionNumberTable->SetRevisionsModel(mModel.get());
    // Widths can be set only now that the model is in place, because the header has no columns
    // before that. The last column takes whatever width is left.
    mRevisionNumberTable->setColumnWidth(SCRevisionsTableModel::kNumberColumn, 24);
    mRevisionNumberTable->setColumnWidth(SCRevisionsTableModel::kColorColumn, 28);
    mRevisionNumberTable->setColumnWidth(SCRevisionsTableModel::kRevisionColumn, 180);
    mRevisionNumberTable->setMinimumSize(460, 200);

    mAddButton = new QPushButton(QStringLiteral("Add"), &window);
    mDeleteButton = new QPushButton(QStringLiteral("Delete"), &window);
    mEditRevisionBtn = new QPushButton(QStringLiteral("Edit\u2026"), &window);
    mPreviousSetButton = new QPushButton(QStringLiteral("Previous Set"), &window);
    mNextSetButton = new QPushButton(QStringLiteral("Next Set"), &window);
    for (QPushButton* button : {mAddButton, mDeleteButton, mEditRevisionBtn, mPreviousSetButton, mNextSetButton})
        button->setAutoDefault(false);

    mShowPageColorCheck = new QCheckBox(QStringLiteral("Show Page Colors"), &window);
    mRevisionTypePopUp = new QComboBox(&window);
    mRevisionTypeDescription = new QLabel(&window);
    mRevisionTypeDescription->setWordWrap(true);
    mRMarkLocationLabel = new QLabel(QStringLiteral("Mark Location:"), &window);
    mRMarkLocationField = new QDoubleSpinBox(&window);
    mRMarkLocationField->setDecimals(kInchDecimals);
    mRMarkLocationField->setSuffix(QString::fromUtf8(kInchSuffix));
    // One step of an eighth of an inch is exactly 9 points.
    mRMarkLocationField->setSingleStep(kInchStep);
    mRMarkLocationLabel->setBuddy(mRMarkLocationField);

    auto* buttons = new QDialogButtonBox(&window);
    // The roles only place the buttons. Their clicks are connected one by one in Initialize, and
    // the box's own accepted and rejected signals are not used.
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);

    auto* setButtons = new QHBoxLayout;
    for (QPushButton* button : {mAddButton, mDeleteButton, mEditRevisionBtn})
        setButtons->addWidget(button);
    setButtons->addStretch(1);
    setButtons->addWidget(mPreviousSetButton);
    setButtons->addWidget(mNextSetButton);

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("Show Revisions:"), &window), 0, 0);
    settings->addWidget(mRevisionTypePopUp, 0, 1);
    settings->addWidget(mRevisionTypeDescription, 1, 1);
    settings->addWidget(mRMarkLocationLabel, 2, 0);
    settings->addWidget(mRMarkLocationField, 2, 1, Qt::AlignLeft);
    settings->addWidget(mShowPageColorCheck, 3, 1);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(mRevisionModeCheck);
    layout->addWidget(mRevisionNumberTable, 1);
    layout->addLayout(setButtons);
    layout->addLayout(settings);
    layout->addWidget(buttons);
}

// Fills the controls from the working copy, then connects them. Setting the mark location emits
// valueChanged, so connecting earlier would record the filling as a change by the writer.
void SCRevisionsWindowController::Initialize()
{
    SVRevisionsDialog& dialog = *mRevisionsDialog;
    mRevisionShown = dialog.GetRevisionsShown();

    const double inches = InchValue(dialog.GetLocation());
    // The range comes before the value, because the spin box cuts a value to its current range.
    mRMarkLocationField->setRange(0.0, std::max(kMaxInches, inches));
    mRMarkLocationField->setValue(inches);

    for (const SVRevisionsDialog::DisplayOption& option : SVRevisionsDialog::GetDisplayOptions())
        mRevisionTypePopUp->addItem(QString::fromUtf8(option.title));
    // Items are added in the order of the display options, so a pop-up index is also an option
    // index.
    mRevisionTypePopUp->setCurrentIndex(mRevisionShown);
    mRevisionTypeDescription->setText(
        QString::fromUtf8(SVRevisionsDialog::GetDisplayOptions()[static_cast<std::size_t>(mRevisionShown)].description));

    mShowPageColorCheck->setChecked(dialog.GetShowPageColor());
    mRevisionModeCheck->setChecked(dialog.GetRevisionMode());

    RegenerateList();
    SelectActiveRevision();
    ScrollToActiveRevision();
    // The selection signal is not connected yet, so the buttons are brought up to date by hand.
    UpdateButtons();

    // Only what the writer does from here on is recorded.
    QDialog* window = mWindow;
    // The window is the context of these connections, so they end when it is destroyed.
    QObject::connect(mRevisionModeCheck, &QCheckBox::clicked, window, [this] { ToggleRevisionMode(); });
    QObject::connect(mShowPageColorCheck, &QCheckBox::clicked, window, [this] { TogglePageColors(); });
    QObject::connect(mRevisionNumberTable, &QAbstractItemView::doubleClicked, window, [this] { DoubleClickOnRow(); });
    QObject::connect(mPreviousSetButton, &QPushButton::clicked, window, [this] { GotoPreviousRevision(); });
    QObject::connect(mNextSetButton, &QPushButton::clicked, window, [this] { GotoNextRevision(); });
    QObject::connect(mAddButton, &QPushButton::clicked, window, [this] { AddRevision(); });
    QObject::connect(mDeleteButton, &QPushButton::clicked, window, [this] { DeleteSelectedRevision(); });
    QObject::connect(mEditRevisionBtn, &QPushButton::clicked, window, [this] { EditRevision(); });
    // activated comes only from the writer's choice, even when the same item is chosen again.
    QObject::connect(mRevisionTypePopUp, &QComboBox::activated, window, [this](int option) { RevisionTypeChanged(option); });
    QObject::connect(mRMarkLocationField, &QDoubleSpinBox::valueChanged, window, [this] { SetStepperValue(); });
    QObject::connect(mOkButton, &QPushButton::clicked, window, [this] { AcceptChanges(); });
    QObject::connect(mCancelButton, &QPushButton::clicked, window, [this] { Cancel(); });
    // Escape or the window's close ends it as Cancel does.
    QObject::connect(window, &QDialog::rejected, window, [this] { Cancel(); });
    // This listens to the selection model the table got in BuildWindow; giving the table another
    // model would leave the connection behind.
    QObject::connect(mRevisionNumberTable->selectionModel(), &QItemSelectionModel::selectionChanged, window, [this] {
        ScrollToSelectedRevision();
        UpdateButtons();
    });
    mRevisionNumberTable->SetDropHandler([this](int sourceRow, int dropRow) { MoveRow(sourceRow, dropRow); });
    mRevAnalytx = SVRevDlgAnalytics();
}

void SCRevisionsWindowController::WindowGone()
{
    // Clearing the pointer keeps the destructor from asking a dying window to delete itself. No
    // widget is used here, as they go with the window.
    mWindow = nullptr;
    mModel->SetDialog(nullptr);
    mRevisionsDialog.reset();
}

void SCRevisionsWindowController::BeginSheet()
{
    // A sheet that has ended cannot be opened again, since its working copy is gone.
    if (mWindow && !IsClosed())
        mWindow->open();
}

double SCRevisionsWindowController::InchValue(int points)
{
    return points / kPointsPerInch;
}

int SCRevisionsWindowController::PointValue(double inches)
{
    // Half of the last shown decimal, in points: a shown value that stands for a whole point
    // (rounded to the three decimals) gives that point back.
    const double shownRounding = 0.5 * std::pow(10.0, -kInchDecimals) * kPointsPerInch;
    const double points = inches * kPointsPerInch;
    // The cast alone would lose points. 50 points are 0.6944 inches, shown as 0.694, which is
    // 49.968 points and would be cut to 49; adding 0.036 gives 50.004 and so 50. A value of 1.38
    // inches is 99.36 points, becomes 99.396 and still gives 99.
    return static_cast<int>(std::trunc(points + (points < 0 ? -shownRounding : shownRounding)));
}

int SCRevisionsWindowController::SelectedRow() const
{
    return mRevisionNumberTable ? mRevisionNumberTable->SelectedRow() : -1;
}

// Rebuilds the rows and gives the table the keyboard. Each caller selects a row afterwards.
void SCRevisionsWindowController::RegenerateList()
{
    mModel->Regenerate();
    mRevisionNumberTable->setFocus();
}

// For a change of the active set only: the list is the same, so the cells are refreshed and the
// selection is left alone.
void SCRevisionsWindowController::UpdateActiveRevision()
{
    ScrollToActiveRevision();
    mModel->ReloadCells();
    UpdateButtons();
}

void SCRevisionsWindowController::UpdateButtons()
{
    if (IsClosed())
        return;
    // Edit and Delete follow the selected row, the two step buttons the active set, and these can
    // be different rows. With three sets and the first active, Previous Set is off and Next Set is
    // on.
    const bool selected = SelectedRow() >= 0;
    mEditRevisionBtn->setEnabled(selected);
    mDeleteButton->setEnabled(selected);
    const int active = mRevisionsDialog->GetActiveRevisionIndex();
    mPreviousSetButton->setEnabled(active > 0);
    mNextSetButton->setEnabled(active < mRevisionsDialog->GetRevisionCount() - 1);
}

void SCRevisionsWindowController::SelectRevisionRow(int row)
{
    mRevisionNumberTable->SelectRow(row);
}

void SCRevisionsWindowController::SelectActiveRevision()
{
    SelectRevisionRow(mRevisionsDialog->GetActiveRevisionIndex());
}

void SCRevisionsWindowController::ScrollToActiveRevision()
{
    const int active = mRevisionsDialog->GetActiveRevisionIndex();
    // The index is tested against the model's rows, so an active index outside them does not
    // scroll.
    if (active >= 0 && active < mModel->rowCount())
        mRevisionNumberTable->scrollTo(mModel->index(active, 0));
}

void SCRevisionsWindowController::ScrollToSelectedRevision()
{
    const int row = SelectedRow();
    if (row >= 0)
        mRevisionNumberTable->scrollTo(mModel->index(row, 0));
}

// Only records the click. The box keeps the new state, and the copy takes it over in
// AcceptChanges.
void SCRevisionsWindowController::ToggleRevisionMode()
{
    mRevAnalytx.Add(SVRevDlgAnalytics::kModeOnOff);
}

void SCRevisionsWindowController::TogglePageColors()
{
    mRevAnalytx.Add(SVRevDlgAnalytics::kPageColorsOnOff);
}

void SCRevisionsWindowController::DoubleClickOnRow()
{
    if (IsClosed())
        return;
    mRevAnalytx.Add(SVRevDlgAnalytics::kDblClkActivate);
    // Activates the selected row; without a selection the double-click is still recorded and the
    // display refreshed.
    if (const int row = SelectedRow(); row >= 0)
        mRevisionsDialog->ActivateRevision(row);
    UpdateActiveRevision();
}

void SCRevisionsWindowController::GotoPreviousRevision()
{
    StepActiveRevision(SVRevDlgAnalytics::kActivatePrevSet, &SVRevisionsDialog::ActivatePreviousRevision);
}

void SCRevisionsWindowController::GotoNextRevision()
{
    StepActiveRevision(SVRevDlgAnalytics::kActivateNextSet, &SVRevisionsDialog::ActivateNextRevision);
}

void SCRevisionsWindowController::StepActiveRevision(std::int32_t code, bool (SVRevisionsDialog::*step)())
{
    if (IsClosed())
        return;
    // Recorded before the step, so a press counts even when the step answers false and nothing
    // else changes.
    mRevAnalytx.Add(code);
    if ((mRevisionsDialog.get()->*step)()) {
        SelectActiveRevision();
        UpdateActiveRevision();
    }
}

void SCRevisionsWindowController::AddRevision()
{
    if (IsClosed())
        return;
    mRevAnalytx.Add(SVRevDlgAnalytics::kAddSet);
    mRevisionsDialog->AddRevision();
    RegenerateList();
    // Selects the last row, which relies on the copy adding the new set at the end of its list.
    SelectRevisionRow(mModel->rowCount() - 1);
}

void SCRevisionsWindowController::DeleteSelectedRevision()
{
    if (IsClosed())
        return;
    mRevAnalytx.Add(SVRevDlgAnalytics::kDeleteSet);
    const int row = SelectedRow();
    if (row < 0)
        return;
    ScrollToSelectedRevision();
    // When the copy refuses the deletion, the rows and the selection stay as they were.
    if (!mRevisionsDialog->DeleteRevision(row))
        return;
    RegenerateList();
    // The row number is kept, so the set that followed is selected. Deleting row 4 of five leaves
    // rows 0 to 3 and selects 3; with no rows left, -1 clears the selection.
    SelectRevisionRow(std::min(row, mModel->rowCount() - 1));
    UpdateButtons();
}

void SCRevisionsWindowController::EditRevision()
{
    if (IsClosed())
        return;
    mRevAnalytx.Add(SVRevDlgAnalytics::kEditSet);
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The editor writes into the copy's set; the rows show what it wrote.
    SCRevisionEditWindowController::ShowEditorWithRevision(mRevisionsDialog->GetRevisions()[static_cast<std::size_t>(row)],
                                                           mWindow);
    // The sheet may have ended while the editor was up, and then there is no copy to show.
    if (IsClosed())
        return;
    RegenerateList();
    SelectRevisionRow(row);
}

void SCRevisionsWindowController::RevisionTypeChanged(int option)
{
    // The option indexes the description table below, so anything outside it is dropped first.
    if (option < 0 || option >= SVRevisionsDialog::kDisplayOptionCount)
        return;
    mRevisionTypeDescription->setText(
        QString::fromUtf8(SVRevisionsDialog::GetDisplayOptions()[static_cast<std::size_t>(option)].description));
    // The new choice changes only the description and the record here; mRevisionShown keeps the
    // value the window opened with.
    mRevAnalytx.AddDisplayOption(option);
}

void SCRevisionsWindowController::SetStepperValue()
{
    // Runs for each change of the value, by arrow or typing, so one visit to the box can record
    // several.
    mRevAnalytx.Add(SVRevDlgAnalytics::kChangeMarkLoc);
}

void SCRevisionsWindowController::MoveRow(int sourceRow, int dropRow)
{
    if (IsClosed())
        return;
    const int count = mRevisionsDialog->GetRevisionCount();
    // The drop row names a gap, so it may equal the count: in a list of four, 4 means after the
    // last row, while the source row ends at 3.
    if (sourceRow < 0 || sourceRow >= count || dropRow < 0 || dropRow > count)
        return;
    mRevAnalytx.Add(SVRevDlgAnalytics::kDragReorderSet);
    // The drop row counts gaps in the list before the move, so the returned row is used for the
    // selection, not the drop row.
    const int landed = mRevisionsDialog->MoveRevision(sourceRow, dropRow);
    RegenerateList();
    SelectRevisionRow(landed);
    mRevisionNumberTable->scrollTo(mModel->index(landed, 0));
    UpdateButtons();
}

void SCRevisionsWindowController::AcceptChanges()
{
    if (IsClosed())
        return;
    mRevAnalytx.Report();
    SVRevisionsDialog& dialog = *mRevisionsDialog;
    // The copy still holds the old mode here, so only a change from off to on is counted. This has
    // to come before SetRevisionMode.
    if (!dialog.GetRevisionMode() && mRevisionModeCheck->isChecked())
        CountFeatureUse("Revisions On", {{"category", "Revision"}, {"trigger.source", "Revision Dialog"}});
    dialog.SetLocation(PointValue(mRMarkLocationField->value()));
    dialog.SetRevisionMode(mRevisionModeCheck->isChecked());
    dialog.SetShowPageColor(mShowPageColorCheck->isChecked());
    dialog.SetRevisionsShown(mRevisionTypePopUp->currentIndex());
    // All settings must be in the copy by now, because this hands it to the script and the sheet
    // drops it right after.
    dialog.ApplyChanges();
    CloseSheet(QDialog::Accepted);
}

// Reached from the button and from the window's rejected signal, so it can run twice for one
// closing.
void SCRevisionsWindowController::Cancel()
{
    CloseSheet(QDialog::Rejected);
}

void SCRevisionsWindowController::CloseSheet(int result)
{
    if (IsClosed())
        return;
    // The table lets go of the rows before the model and its working copy go.
    mRevisionNumberTable->SetDropHandler({});
    mModel->SetDialog(nullptr);
    // From here IsClosed is true. done below emits rejected for a cancelled sheet, which calls
    // Cancel again, and that second call returns at the top.
    mRevisionsDialog.reset();
    // After Escape the window is already hidden when this runs, so done is not called a second
    // time.
    if (mWindow && mWindow->isVisible())
        mWindow->done(result);
}
