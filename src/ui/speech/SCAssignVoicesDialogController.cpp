/*
 * Builds the dialog's three tabs, fills them from the model and writes accepted edits back at
 * once, so closing only has to keep or undo what is already there. A table row serves directly as
 * the index of the actor, character or element in the model. Filling by code sets off the same
 * signals as the user's hand; mFilling, often with a signal blocker, tells the two apart. Begin
 * fills and opens the dialog, and afterwards Confirm, CancelDialog or the loss of the window ends
 * it, with mFinished letting only the first of them settle the model.
 */
#include "ui/speech/SCAssignVoicesDialogController.h"

#include "core/services/dialogs/SVUserLiason.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "ui/speech/SCAssignVoicesDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {

QString ShownText(const std::string& text) { return QString::fromStdString(text); }

QTableWidget* NewTable(QWidget* parent, const char* objectName, const QStringList& headers, bool editable)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(objectName));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    return table;
}

// A slider over the five speeds or pitches, 0 to 4.
QSlider* NewChoiceSlider(QWidget* parent, const char* objectName)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(objectName));
    slider->setRange(0, 4);
    slider->setSingleStep(1);
    // With the toolkit's default page step of 10 a click beside the handle would run from 0
    // straight to 4.
    slider->setPageStep(1);
    slider->setTickInterval(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

QPushButton* NewButton(QWidget* parent, const char* title, const char* objectName)
{
    auto* button = new QPushButton(QString::fromUtf8(title), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Otherwise Enter typed in the name field could press one of these buttons, as push buttons in
    // a dialog are auto-default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SCAssignVoicesDialogController::SCAssignVoicesDialogController(SCAssignVoicesDialog& model, QWidget& window)
    : mModel(model), mDialog(new QDialog(&window))
{
    mDialog->setWindowTitle(QStringLiteral("Assign Voices"));
    mDialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(mDialog);
    mTabs = new QTabWidget(mDialog);
    mTabs->setObjectName(QStringLiteral("multiPanelView"));
    // The order of adding has to match kActorsTab 0, kCharactersTab 1 and kNarratorTab 2, because
    // TabChosen and Begin go by index.
    mTabs->addTab(BuildActorsTab(), QStringLiteral("Actors"));
    mTabs->addTab(BuildCharactersTab(), QStringLiteral("Characters"));
    mTabs->addTab(BuildNarratorTab(), QStringLiteral("Narrator"));
    layout->addWidget(mTabs);
    auto* buttons = new QDialogButtonBox(mDialog);
    mOKButton = buttons->addButton(QDialogButtonBox::Ok);
    mCancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    connect(mOKButton, &QPushButton::clicked, this, &SCAssignVoicesDialogController::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, mDialog, &QDialog::reject);
    // Cancel, Escape and the dialog's close button.
    connect(mDialog, &QDialog::rejected, this, [this] {
        // CancelDialog ends in done, which emits rejected again; mFinished is set by then, so the
        // model is not restored twice.
        if (!mFinished)
            CancelDialog();
    });
    connect(mDialog, &QDialog::finished, this, [this] { mModel.Ended(); });
    // Gone with its script window before it was answered: the dialog ends as cancelled.
    connect(mDialog, &QObject::destroyed, this, [this] {
        // The dialog is already being destroyed, so done is not called; the model is restored and
        // told of the end directly. After OK or Cancel the exchange yields true and nothing more
        // happens.
        if (std::exchange(mFinished, true))
            return;
        mModel.Restore();
        mModel.Ended();
    });
    // Connected last: adding the first tab emits currentChanged, which would otherwise fill a tab
    // before Begin.
    connect(mTabs, &QTabWidget::currentChanged, this, &SCAssignVoicesDialogController::TabChosen);
}

SCAssignVoicesDialogController::~SCAssignVoicesDialogController()
{
    if (mDialog) {
        // Deleting the dialog emits destroyed, and for an unanswered dialog that handler would
        // call Restore and Ended on a model under destruction.
        mDialog->disconnect(this);
        delete mDialog.data();
    }
}

QDialog* SCAssignVoicesDialogController::GetDialog() const { return mDialog.data(); }

QWidget* SCAssignVoicesDialogController::BuildActorsTab()
{
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    auto* left = new QVBoxLayout;
    mActorsTable = NewTable(panel, "actorsTable", {QStringLiteral("Actor")}, true);
    left->addWidget(mActorsTable);
    auto* row = new QHBoxLayout;
    mNewButton = NewButton(panel, "New", "newButton");
    mDeleteButton = NewButton(panel, "Delete", "deleteButton");
    row->addWidget(mNewButton);
    row->addWidget(mDeleteButton);
    left->addLayout(row);
    layout->addLayout(left);

    auto* form = new QFormLayout;
    mActorsName = new QLineEdit(panel);
    mActorsName->setObjectName(QStringLiteral("actorsName"));
    form->addRow(QStringLiteral("Name:"), mActorsName);
    mVoiceList = new QComboBox(panel);
    mVoiceList->setObjectName(QStringLiteral("voiceList"));
    form->addRow(QStringLiteral("Voice:"), mVoiceList);
    mSpeedSlider = NewChoiceSlider(panel, "speedSlider");
    form->addRow(QStringLiteral("Speed:"), mSpeedSlider);
    mPitchSlider = NewChoiceSlider(panel, "pitchSlider");
    form->addRow(QStringLiteral("Pitch:"), mPitchSlider);
    mActorsPreview = NewButton(panel, "Preview", "actorsPreview");
    form->addRow(QString(), mActorsPreview);
    layout->addLayout(form);

    connect(mActorsTable, &QTableWidget::itemSelectionChanged, this,
            &SCAssignVoicesDialogController::ActorSelectionChanged);
    connect(mActorsTable, &QTableWidget::itemChanged, this, &SCAssignVoicesDialogController::ActorCellEdited);
    // textEdited comes from typing only, so setText in ActorSelectionChanged and ActorCellEdited
    // does not rename an actor.
    connect(mActorsName, &QLineEdit::textEdited, this, &SCAssignVoicesDialogController::ActorNameTyped);
    // activated comes only from the user's choice, and also when the present voice is chosen
    // again, which then stores and previews it again.
    connect(mVoiceList, &QComboBox::activated, this, &SCAssignVoicesDialogController::StoreControls);
    for (QSlider* slider : {mSpeedSlider, mPitchSlider}) {
        // Unlike activated, valueChanged also follows setValue, so loading an actor has to be
        // filtered out. While a handle is dragged each new value is stored and previewed.
        connect(slider, &QSlider::valueChanged, this, [this] {
            if (!mFilling)
                StoreControls();
        });
    }
    connect(mNewButton, &QPushButton::clicked, this, &SCAssignVoicesDialogController::NewActor);
    connect(mDeleteButton, &QPushButton::clicked, this, &SCAssignVoicesDialogController::DeleteActor);
    connect(mActorsPreview, &QPushButton::clicked, this, &SCAssignVoicesDialogController::PreviewControls);
    return panel;
}

QWidget* SCAssignVoicesDialogController::BuildCharactersTab()
{
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    mCharacterTable = NewTable(panel, "characterTable", {QStringLiteral("Character")}, true);
    layout->addWidget(mCharacterTable);
    auto* right = new QVBoxLayout;
    mActorsCharacterTable = NewTable(panel, "actorsCharacterTable", {QStringLiteral("Actor")}, false);
    right->addWidget(mActorsCharacterTable);
    mCharacterPreviewButton = NewButton(panel, "Preview", "characterPreviewButton");
    right->addWidget(mCharacterPreviewButton);
    layout->addLayout(right);

    connect(mCharacterTable, &QTableWidget::itemSelectionChanged, this,
            &SCAssignVoicesDialogController::CharacterSelectionChanged);
    connect(mCharacterTable, &QTableWidget::itemChanged, this, &SCAssignVoicesDialogController::CharacterCellEdited);
    connect(mActorsCharacterTable, &QTableWidget::itemSelectionChanged, this,
            &SCAssignVoicesDialogController::CharacterActorChosen);
    connect(mCharacterPreviewButton, &QPushButton::clicked, this,
            &SCAssignVoicesDialogController::PreviewCharacterActor);
    return panel;
}

QWidget* SCAssignVoicesDialogController::BuildNarratorTab()
{
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    mNarratorReadTable =
        NewTable(panel, "naratorReadTable", {QStringLiteral("Read"), QStringLiteral("Element")}, false);
    mNarratorReadTable->horizontalHeaderItem(kCheckColumn)->setData(Qt::UserRole, QStringLiteral("CheckType"));
    layout->addWidget(mNarratorReadTable);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Narrator:"), panel));
    mNarratorVoiceTable = NewTable(panel, "naratorVoiceTable", {QStringLiteral("Actor")}, false);
    right->addWidget(mNarratorVoiceTable);
    mNarratorPreviewButton = NewButton(panel, "Preview", "naratorPreviewButton");
    right->addWidget(mNarratorPreviewButton);
    layout->addLayout(right);

    connect(mNarratorReadTable, &QTableWidget::itemChanged, this, &SCAssignVoicesDialogController::ElementBoxClicked);
    connect(mNarratorVoiceTable, &QTableWidget::itemSelectionChanged, this,
            &SCAssignVoicesDialogController::NarratorActorChosen);
    connect(mNarratorPreviewButton, &QPushButton::clicked, this,
            &SCAssignVoicesDialogController::PreviewNarratorActor);
    return panel;
}

// ---- opening and closing ----

void SCAssignVoicesDialogController::Begin()
{
    FillCharactersTab();
    FillNarratorTab();
    FillActorsTab();
    FillVoiceList();
    mLastActorRow = -1;
    {
        // Silenced so that a change of tab does not fill the actors tab a second time through
        // TabChosen.
        const QSignalBlocker quiet(mTabs);
        mTabs->setCurrentIndex(kActorsTab);
    }
    mDialog->open();
}

void SCAssignVoicesDialogController::TabChosen(int tab)
{
    // Actors may have been added or renamed since a tab was last shown, so its actor list is
    // rebuilt on each visit. Returning to the actors tab therefore drops the selection and
    // disables the actor controls.
    if (tab == kActorsTab)
        FillActorsTab();
    else if (tab == kCharactersTab)
        FillCharacterActors();
    else if (tab == kNarratorTab)
        FillNarratorTab();
}

void SCAssignVoicesDialogController::Confirm()
{
    if (mFinished)
        return;
    // The names passed are those in the table's cells. The model is settled before Finish, because
    // done reports the end to it through finished.
    mModel.Confirm(ListedActorNames());
    Finish(QDialog::Accepted);
}

void SCAssignVoicesDialogController::CancelDialog()
{
    if (mFinished)
        return;
    mModel.Restore();
    Finish(QDialog::Rejected);
}

void SCAssignVoicesDialogController::Finish(int code)
{
    // Set before done, which emits rejected and finished before it returns; a later set would let
    // the rejected handler enter CancelDialog again. This object outlives the call because Ended
    // only schedules its release.
    mFinished = true;
    if (mDialog)
        mDialog->done(code);
}

std::vector<std::string> SCAssignVoicesDialogController::ListedActorNames() const
{
    std::vector<std::string> names;
    for (int row = 0; row < mActorsTable->rowCount(); ++row) {
        if (const QTableWidgetItem* item = mActorsTable->item(row, 0))
            names.push_back(item->text().toStdString());
    }
    return names;
}

void SCAssignVoicesDialogController::Beep()
{
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->Beep(0);
}

int SCAssignVoicesDialogController::SelectedRow(const QTableWidget& table)
{
    const QList<QTableWidgetItem*> selected = table.selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void SCAssignVoicesDialogController::FillActorNames(QTableWidget& table)
{
    // The earlier value is put back at the end instead of plain false, so that a fill started
    // within another one would leave the outer one's flag set.
    const bool filling = std::exchange(mFilling, true);
    const QSignalBlocker quiet(&table);
    // Clearing also drops the selection, and the blocker hides that from the handlers, so whoever
    // fills a table must then select a row or run the selection handler.
    table.clearContents();
    table.setRowCount(mModel.GetActorCount());
    for (int row = 0; row < mModel.GetActorCount(); ++row)
        table.setItem(row, 0, new QTableWidgetItem(ShownText(mModel.GetActor(row).GetName())));
    mFilling = filling;
}

void SCAssignVoicesDialogController::SelectActorNamed(QTableWidget& table, const std::string& name)
{
    // The table's signals stay on here: its selection handler still runs, but with mFilling set it
    // does not cast anyone.
    const bool filling = std::exchange(mFilling, true);
    // The model's index is used as the table row, which holds only while the table lists the
    // current actors. With 3 rows shown, an actor found at 3 has no row yet and the selection is
    // cleared.
    const int row = mModel.FindActor(name);
    if (row >= 0 && row < table.rowCount())
        table.selectRow(row);
    else
        table.clearSelection();
    mFilling = filling;
}

// ---- the actors tab ----

void SCAssignVoicesDialogController::FillActorsTab()
{
    FillActorNames(*mActorsTable);
    // Row numbers may now mean other actors, so the row shown before must not pass as already
    // loaded in ActorSelectionChanged.
    mLastActorRow = -1;
    // The refill was silent and left nothing selected; this call brings the controls in line by
    // disabling them.
    ActorSelectionChanged();
}

void SCAssignVoicesDialogController::FillVoiceList()
{
    const bool filling = std::exchange(mFilling, true);
    const QSignalBlocker quiet(mVoiceList);
    // Remembered by name, since the same voice can have another index after the refill.
    const QString chosen = mVoiceList->currentText();
    mVoiceList->clear();
    for (const std::string& name : mModel.GetVoiceNames())
        mVoiceList->addItem(ShownText(name));
    const int again = mVoiceList->findText(chosen);
    if (again >= 0)
        mVoiceList->setCurrentIndex(again);
    mFilling = filling;
}

void SCAssignVoicesDialogController::EnableActorControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{mDeleteButton, mActorsName, mVoiceList, mPitchSlider,
                                                           mSpeedSlider, mActorsPreview})
        control->setEnabled(enabled);
}

void SCAssignVoicesDialogController::ActorSelectionChanged()
{
    const int row = SelectedRow(*mActorsTable);
    if (row < 0 || row >= mModel.GetActorCount()) {
        mLastActorRow = -1;
        EnableActorControls(false);
        return;
    }
    // The controls already show this row. Code that changes which actor a row stands for has to
    // reset mLastActorRow first.
    if (row == mLastActorRow)
        return;
    const SVActor& actor = mModel.GetActor(row);
    const SVVoiceSpec voice = actor.GetVoiceSpec();
    {
        // The controls change one after another. Without the flag the pitch slider's signal would
        // store a mix: if the last actor had speed 4 and this one 2, this one would be stored with
        // 4 until the speed slider is set.
        const bool filling = std::exchange(mFilling, true);
        mActorsName->setText(ShownText(actor.GetName()));
        const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
        const int item = engine ? mVoiceList->findText(ShownText(engine->GetVoiceName(voice.GetMacVoice()))) : -1;
        if (item >= 0)
            mVoiceList->setCurrentIndex(item);
        mPitchSlider->setValue(voice.GetPitch());
        mSpeedSlider->setValue(voice.GetSpeed());
        mFilling = filling;
    }
    mLastActorRow = row;
    EnableActorControls(true);
}

// A cell edit renames the actor only to a valid name; otherwise the cell shows the old name.
void SCAssignVoicesDialogController::ActorCellEdited(QTableWidgetItem* item)
{
    if (mFilling || !item || item->row() >= mModel.GetActorCount())
        return;
    const int row = item->row();
    const std::string typed = item->text().toStdString();
    if (typed == mModel.GetActor(row).GetName())
        return;
    const bool filling = std::exchange(mFilling, true);
    if (mModel.RenameActor(row, typed)) {
        if (row == mLastActorRow)
            mActorsName->setText(item->text());
    } else {
        Beep();
        // Changing the cell emits itemChanged again; mFilling, still set, makes that nested call
        // return at once.
        item->setText(ShownText(mModel.GetActor(row).GetName()));
    }
    mFilling = filling;
}

void SCAssignVoicesDialogController::ActorNameTyped(const QString& text)
{
    const int row = SelectedRow(*mActorsTable);
    if (row < 0)
        return;
    // Runs at each change typed. A refused text stays in the field so that typing can go on, while
    // the model and the cell keep the last accepted name.
    if (!mModel.RenameActor(row, text.toStdString())) {
        Beep();
        return;
    }
    const bool filling = std::exchange(mFilling, true);
    if (QTableWidgetItem* item = mActorsTable->item(row, 0))
        item->setText(text);
    mFilling = filling;
}

void SCAssignVoicesDialogController::StoreControls()
{
    const int row = SelectedRow(*mActorsTable);
    if (mFilling || row < 0)
        return;
    // All three settings are written whichever control changed, so a half-loaded set must not get
    // here; the mFilling check above sees to that.
    mModel.SetActorVoice(row, mVoiceList->currentText().toStdString(), mSpeedSlider->value(), mPitchSlider->value());
    PreviewControls();
}

void SCAssignVoicesDialogController::PreviewControls()
{
    mModel.PreviewVoice(mVoiceList->currentText().toStdString(), mSpeedSlider->value(), mPitchSlider->value());
}

void SCAssignVoicesDialogController::NewActor()
{
    // Refreshed before the new actor is selected, since ActorSelectionChanged looks its voice up
    // in this list.
    FillVoiceList();
    const int row = mModel.AddActor();
    FillActorNames(*mActorsTable);
    // The selection signal loads the new actor into the controls. The other tabs' actor lists
    // catch up in TabChosen.
    mActorsTable->selectRow(row);
    mActorsTable->scrollToItem(mActorsTable->item(row, 0));
    mActorsName->setFocus();
}

void SCAssignVoicesDialogController::DeleteActor()
{
    const int row = SelectedRow(*mActorsTable);
    if (row < 0 || !mModel.DeleteActor(row))
        return;
    // Row numbers double as actor indexes, so after a removal the listed rows can no longer be
    // relied on. All three lists are rebuilt, and the two casting lists find their selection again
    // by name.
    FillActorsTab();
    FillCharacterActors();
    FillNarratorActors();
}

// ---- the characters tab ----

void SCAssignVoicesDialogController::FillCharactersTab()
{
    {
        const bool filling = std::exchange(mFilling, true);
        const QSignalBlocker quiet(mCharacterTable);
        mCharacterTable->clearContents();
        mCharacterTable->setRowCount(mModel.GetCharacterCount());
        for (int row = 0; row < mModel.GetCharacterCount(); ++row)
            mCharacterTable->setItem(row, 0, new QTableWidgetItem(ShownText(mModel.GetCharacterDisplayName(row))));
        // Starts with a character selected, so that the actor list has someone to cast. The
        // blocker holds back the signal, and FillCharacterActors below does the handler's work.
        if (mModel.GetCharacterCount() > 0)
            mCharacterTable->selectRow(0);
        mFilling = filling;
    }
    FillCharacterActors();
}

void SCAssignVoicesDialogController::FillCharacterActors()
{
    FillActorNames(*mActorsCharacterTable);
    CharacterSelectionChanged();
}

void SCAssignVoicesDialogController::CharacterSelectionChanged()
{
    const int character = SelectedRow(*mCharacterTable);
    if (character >= 0 && character < mModel.GetCharacterCount())
        SelectActorNamed(*mActorsCharacterTable, mModel.GetCharacter(character).GetActor());
    else
        SelectActorNamed(*mActorsCharacterTable, std::string());
    // Set here too, because no signal comes when the selection stays as it was.
    mCharacterPreviewButton->setEnabled(SelectedRow(*mActorsCharacterTable) >= 0);
}

void SCAssignVoicesDialogController::CharacterCellEdited(QTableWidgetItem* item)
{
    if (!mFilling && item)
        mModel.RenameCharacter(item->row(), item->text().toStdString());
}

void SCAssignVoicesDialogController::CharacterActorChosen()
{
    const int actor = SelectedRow(*mActorsCharacterTable);
    // Updated during fills as well; only the cast below is limited to the user's own choice.
    mCharacterPreviewButton->setEnabled(actor >= 0);
    const int character = SelectedRow(*mCharacterTable);
    if (!mFilling && actor >= 0 && character >= 0)
        mModel.CastCharacter(character, actor);
}

void SCAssignVoicesDialogController::PreviewCharacterActor()
{
    mModel.PreviewActor(SelectedRow(*mActorsCharacterTable));
}

// ---- the narrator tab ----

void SCAssignVoicesDialogController::FillNarratorTab()
{
    {
        const bool filling = std::exchange(mFilling, true);
        const QSignalBlocker quiet(mNarratorReadTable);
        mNarratorReadTable->clearContents();
        mNarratorReadTable->setRowCount(mModel.GetElementRowCount());
        for (int row = 0; row < mModel.GetElementRowCount(); ++row) {
            auto* box = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsSelectable;
            // An element that cannot be muted gets a disabled box, which shows its state but
            // cannot be toggled.
            if (mModel.CanMuteElement(row))
                flags |= Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
            box->setFlags(flags);
            box->setCheckState(mModel.IsElementRead(row) ? Qt::Checked : Qt::Unchecked);
            mNarratorReadTable->setItem(row, kCheckColumn, box);
            auto* name = new QTableWidgetItem(ShownText(mModel.GetElementRow(row)->element.GetDisplayName()));
            name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            mNarratorReadTable->setItem(row, kElementColumn, name);
        }
        mFilling = filling;
    }
    FillNarratorActors();
}

void SCAssignVoicesDialogController::FillNarratorActors()
{
    FillActorNames(*mNarratorVoiceTable);
    SelectActorNamed(*mNarratorVoiceTable, mModel.GetNarrator().GetActor());
    // Depends on there being actors, not on a selected row as in the characters tab, so a click
    // can come with SelectedRow at -1.
    mNarratorPreviewButton->setEnabled(mModel.GetActorCount() > 0);
}

void SCAssignVoicesDialogController::ElementBoxClicked(QTableWidgetItem* item)
{
    if (mFilling || !item || item->column() != kCheckColumn)
        return;
    // The flag is the reverse of the box: clearing the box passes true, ticking it passes false.
    mModel.AddElementFlag(item->row(), item->checkState() != Qt::Checked);
}

void SCAssignVoicesDialogController::NarratorActorChosen()
{
    const int actor = SelectedRow(*mNarratorVoiceTable);
    if (!mFilling && actor >= 0)
        mModel.CastNarrator(actor);
}

void SCAssignVoicesDialogController::PreviewNarratorActor()
{
    mModel.PreviewActor(SelectedRow(*mNarratorVoiceTable));
}
