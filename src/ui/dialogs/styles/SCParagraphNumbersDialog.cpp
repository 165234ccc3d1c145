/*
 * Runs a modal window with two tabs, one to renumber or remove the numbers of a chosen element and
 * one to set how numbers are drawn. The dialog object holds a reference to the script's live
 * number settings and a clone of them taken at construction; the controller builds the widgets and
 * handles their signals. The controller's constructor already reads the settings through the
 * dialog, so they must be in place before it is built. A font choice goes into the live settings
 * at once, while the other controls are written on OK. OK then compares live settings with the
 * clone and does the numbering work; Cancel copies the clone back.
 */
#include "ui/dialogs/styles/SCParagraphNumbersDialog.h"

#include "core/graphics/SVScreenUnits.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/dialogs/styles/SVFontDialogItem.h"
#include "model/dialogs/styles/SVInchText.h"
#include "model/dialogs/styles/SVParagraphNumbersSettings.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/styles/SCFontDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace pn = sv::paragraphnumbers;

namespace {

// Returns the manager held by the script's text, not a copy, so whatever the dialog writes acts on
// the document directly. Without a script or its text this throws from the dialog's initialiser
// list, so no dialog object comes into being and callers must be ready for the exception.
SVSceneNumberMgr& SettingsOf(SVSPDocument& document)
{
    SVScript* script = document.GetScript();
    if (!script || !script->GetText())
        throw std::runtime_error("no window");
    return script->GetText()->GetSceneNumberMgr();
}

QString InchesLabel(double inches) { return QString::fromStdString(sv::dialogs::FormatInches(inches)); }

} // namespace

// ---- SCParagraphNumbersDialog ----

SCParagraphNumbersDialog::SCParagraphNumbersDialog(SVSPDocument& document, QWidget* parent)
    : mDocument(document), mSettings(SettingsOf(document)), mSaved(mSettings.Clone()),
      mController(std::make_unique<SCParagraphNumbersDialogController>(*this, document, parent))
{
}

SCParagraphNumbersDialog::~SCParagraphNumbersDialog() = default;

// The result tells the two exits apart: Ok ends the window with 1, Cancel with 0.
int SCParagraphNumbersDialog::DoModal()
{
    // This happens before the window opens, so it is finished by the time OK can change any
    // numbers.
    if (SVScript* script = mDocument.GetScript(); script && script->GetText())
        script->GetText()->CloseDDsInEdit(true, false);
    return sv::platform::RunModal(*mController);
}

// ---- SCParagraphNumbersDialogController ----

SCParagraphNumbersDialogController::SCParagraphNumbersDialogController(SCParagraphNumbersDialog& dialog,
                                                                       SVSPDocument& document, QWidget* parent)
    : SCWindowController(parent), mDialog(dialog), mDocument(document)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    WindowDidLoad();
}

// The cast holds because the group contains nothing but the two radio buttons added in
// WindowDidLoad. Tags are the group ids 1 and 2; for another tag the group returns null.
QRadioButton* SCParagraphNumbersDialogController::GetSchemeRadio(int tag) const
{
    return static_cast<QRadioButton*>(mNumberScheme->button(tag));
}

// Builds both tabs, connects the signals, then loads the values. The check boxes use clicked and
// the popup uses activated, which Qt emits for user actions and not for setChecked or
// setCurrentIndex, so loading values does not run those handlers and the dependent states must be
// set by explicit calls. The steppers use valueChanged, which also fires when code changes the
// value.
void SCParagraphNumbersDialogController::WindowDidLoad()
{
    mMultiPanelView = new QTabWidget(this);
    // Created without a parent; addTab hands the panel to the tab widget, which then owns it and
    // the controls inside.
    auto* numbersPanel = new QWidget;
    auto* numbers = new QGridLayout(numbersPanel);
    mRenumberCheck = new QCheckBox(QStringLiteral("Renumber"), numbersPanel);
    mRemoveNumberCheck = new QCheckBox(QStringLiteral("Remove Numbers"), numbersPanel);
    mElementsPopup = new QComboBox(numbersPanel);
    mStartingNumberText = new QLineEdit(numbersPanel);
    mCurrentSceneCheck = new QCheckBox(QStringLiteral("Start at current scene"), numbersPanel);
    mExistingNumberCheck = new QCheckBox(QStringLiteral("Keep existing numbers"), numbersPanel);
    mRestartNumberingCheck = new QCheckBox(QStringLiteral("Restart numbering at each"), numbersPanel);
    mRestartElementsPopup = new QComboBox(numbersPanel);
    mNumberScheme = new QButtonGroup(this);
    auto* schemeOne = new QRadioButton(QStringLiteral("1A, 1B, 1C"), numbersPanel);
    auto* schemeTwo = new QRadioButton(QStringLiteral("A1, B1, C1"), numbersPanel);
    // The ids are one higher than the stored scheme: id 1 stands for scheme 0 and id 2 for scheme
    // 1. InitPanel and SavePanel both rely on this mapping.
    mNumberScheme->addButton(schemeOne, 1);
    mNumberScheme->addButton(schemeTwo, 2);
    int row = 0;
    numbers->addWidget(mRenumberCheck, row, 0);
    numbers->addWidget(mRemoveNumberCheck, row++, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Element:"), numbersPanel), row, 0);
    numbers->addWidget(mElementsPopup, row++, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Starting Number:"), numbersPanel), row, 0);
    numbers->addWidget(mStartingNumberText, row++, 1);
    numbers->addWidget(mCurrentSceneCheck, row++, 0, 1, 2);
    numbers->addWidget(mExistingNumberCheck, row++, 0, 1, 2);
    numbers->addWidget(mRestartNumberingCheck, row, 0);
    numbers->addWidget(mRestartElementsPopup, row++, 1);
    numbers->addWidget(schemeOne, row, 0);
    numbers->addWidget(schemeTwo, row++, 1);
    mMultiPanelView->addTab(numbersPanel, QStringLiteral("Numbers"));

    auto* optionsPanel = new QWidget;
    auto* options = new QGridLayout(optionsPanel);
    mLeftDrawCheck = new QCheckBox(QStringLiteral("Show on left"), optionsPanel);
    mRightDrawCheck = new QCheckBox(QStringLiteral("Show on right"), optionsPanel);
    mAutoHideRightDrawCheck = new QCheckBox(QStringLiteral("Hide right number when it overlaps"), optionsPanel);
    mLeftOptionStepper = new QDoubleSpinBox(optionsPanel);
    mRightOptionStepper = new QDoubleSpinBox(optionsPanel);
    for (QDoubleSpinBox* stepper : {mLeftOptionStepper, mRightOptionStepper}) {
        // Three decimals let the 0.125 step be held exactly; Qt's default of two would round it.
        // Values are in inches, and setValue clamps to the range, so a stored offset of 9 inches
        // would show as 8.5.
        stepper->setDecimals(3);
        stepper->setRange(0, 8.5);
        stepper->setSingleStep(0.125);
    }
    mLeftOptionLabel = new QLabel(optionsPanel);
    mRightOptionLabel = new QLabel(optionsPanel);
    mFontTypeLabel = new QLabel(optionsPanel);
    mFontSettingButton = new QPushButton(QStringLiteral("Font..."), optionsPanel);
    row = 0;
    options->addWidget(mLeftDrawCheck, row, 0);
    options->addWidget(mLeftOptionStepper, row, 1);
    options->addWidget(mLeftOptionLabel, row++, 2);
    options->addWidget(mRightDrawCheck, row, 0);
    options->addWidget(mRightOptionStepper, row, 1);
    options->addWidget(mRightOptionLabel, row++, 2);
    options->addWidget(mAutoHideRightDrawCheck, row++, 0, 1, 3);
    options->addWidget(mFontTypeLabel, row, 0, 1, 2);
    options->addWidget(mFontSettingButton, row++, 2);
    mMultiPanelView->addTab(optionsPanel, QStringLiteral("Options"));

    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    LayOut({mMultiPanelView}, {mCancelButton, mOkButton});

    connect(mRenumberCheck, &QCheckBox::clicked, this, [this] { UpdateRenumberPanel(); });
    connect(mRemoveNumberCheck, &QCheckBox::clicked, this, [this] { UpdateRemovePanel(); });
    connect(mRestartNumberingCheck, &QCheckBox::clicked, this, [this] { UpdateRestartPanel(); });
    connect(mElementsPopup, &QComboBox::activated, this, [this] { BuildRestartElementsPopup(); });
    connect(mRightDrawCheck, &QCheckBox::clicked, this, [this] { ShouldDrawNumber(); });
    connect(mLeftOptionStepper, &QDoubleSpinBox::valueChanged, this, [this] { SetLeftStepperValue(); });
    connect(mRightOptionStepper, &QDoubleSpinBox::valueChanged, this, [this] { SetRightStepperValue(); });
    connect(mFontSettingButton, &QPushButton::clicked, this, [this] { ShowFontSetting(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });

    // The order matters: EnableOrDisableNumberFields reads the check boxes that InitPanel sets.
    InitPanel();
    UpdatePanel();
    EnableOrDisableNumberFields();
    mRestartElementsPopup->clear();
}

void SCParagraphNumbersDialogController::InitPanel()
{
    mRenumberCheck->setChecked(true);
    mRemoveNumberCheck->setChecked(false);
    mElementsPopup->clear();
    if (SVScript* script = mDocument.GetScript()) {
        // Items are added in element list order, so a popup index is also a list index. Ok depends
        // on this when it fetches the chosen element, so sorting or filtering this popup would
        // make it pick the wrong one.
        const SVElementList& elements = script->GetElementList();
        for (int i = 0; i < elements.GetCount(); ++i)
            mElementsPopup->addItem(QString::fromStdString(elements.GetElement(i)->GetDisplayName()));
    }
    // Preselects the second element when there is one. With a single element Qt has already
    // selected index 0, and with none the index stays -1.
    if (mElementsPopup->count() > 1)
        mElementsPopup->setCurrentIndex(1);
    mCurrentSceneCheck->setChecked(false);
    mExistingNumberCheck->setChecked(true);
    mRestartNumberingCheck->setChecked(false);
    mStartingNumberText->setText(QStringLiteral("1"));
    // No popup item has index -1, so the first element picked while restarting is ticked refills
    // the restart popup.
    mIdxLastElementIndex = -1;
    const SVSceneNumberMgr& settings = mDialog.GetSettings();
    // A scheme other than 0 selects the second radio button, and SavePanel will store it as 1.
    mNumberScheme->button(settings.GetNumberScheme() != 0 ? 2 : 1)->setChecked(true);
    mLeftOptionStepper->setValue(sv::dialogs::PointsToInches(settings.GetLeftOffset()));
    mRightOptionStepper->setValue(sv::dialogs::PointsToInches(settings.GetRightOffset()));
}

// Shows the live settings in the Options tab. Unlike InitPanel it leaves the Numbers tab alone.
void SCParagraphNumbersDialogController::UpdatePanel()
{
    const SVSceneNumberMgr& settings = mDialog.GetSettings();
    mFontTypeLabel->setText(QString::fromStdString(sv::DescribeFont(settings.GetFontSpec())));
    mLeftOptionStepper->setValue(sv::dialogs::PointsToInches(settings.GetLeftOffset()));
    mRightOptionStepper->setValue(sv::dialogs::PointsToInches(settings.GetRightOffset()));
    // Set directly because valueChanged stays silent when the value does not change: an offset of
    // 0 matches the stepper's initial 0, and the label would remain empty.
    mLeftOptionLabel->setText(InchesLabel(mLeftOptionStepper->value()));
    mRightOptionLabel->setText(InchesLabel(mRightOptionStepper->value()));
    mLeftDrawCheck->setChecked(settings.GetShowNumbersOnLeft());
    mRightDrawCheck->setChecked(settings.GetShowNumbersOnRight());
    mAutoHideRightDrawCheck->setChecked(settings.GetAutoHideNumbersOnRight());
    mAutoHideRightDrawCheck->setEnabled(mRightDrawCheck->isChecked());
}

// Derives the enabled states from the check boxes, so it has to run after each change to them. The
// element popup serves both renumbering and removing; the other number fields serve renumbering
// alone, and the restart popup also needs its own box ticked.
void SCParagraphNumbersDialogController::EnableOrDisableNumberFields()
{
    const bool renumber = mRenumberCheck->isChecked();
    const bool remove = mRemoveNumberCheck->isChecked();
    mElementsPopup->setEnabled(renumber || remove);
    for (QWidget* field : {static_cast<QWidget*>(mStartingNumberText), static_cast<QWidget*>(mCurrentSceneCheck),
                           static_cast<QWidget*>(mExistingNumberCheck), static_cast<QWidget*>(mRestartNumberingCheck)})
        field->setEnabled(renumber);
    mRestartElementsPopup->setEnabled(renumber && mRestartNumberingCheck->isChecked());
    if (!renumber)
        mStartingNumberText->clearFocus();
    // With neither box ticked the scheme buttons are left in whatever state they had.
    if (renumber || remove) {
        for (QAbstractButton* radio : mNumberScheme->buttons())
            radio->setEnabled(renumber);
    }
}

// Renumber and Remove Numbers exclude each other through this handler and UpdateRemovePanel, not
// through a button group, so both may be off. OK then saves the settings without touching any
// numbers.
void SCParagraphNumbersDialogController::UpdateRenumberPanel()
{
    if (mRenumberCheck->isChecked())
        mRemoveNumberCheck->setChecked(false);
    EnableOrDisableNumberFields();
}

void SCParagraphNumbersDialogController::UpdateRemovePanel()
{
    if (mRemoveNumberCheck->isChecked())
        mRenumberCheck->setChecked(false);
    EnableOrDisableNumberFields();
}

// Lists the elements except the one being numbered, which shifts the indexes: with four elements
// and index 1 chosen, the popup holds elements 0, 2 and 3, so its index 1 means list index 2. For
// that reason Ok looks the restart element up by name.
void SCParagraphNumbersDialogController::FillRestartPopup()
{
    mRestartElementsPopup->clear();
    const int skipped = mElementsPopup->currentIndex();
    for (int i = 0; i < mElementsPopup->count(); ++i) {
        if (i != skipped)
            mRestartElementsPopup->addItem(mElementsPopup->itemText(i));
    }
}

void SCParagraphNumbersDialogController::UpdateRestartPanel()
{
    if (mRestartNumberingCheck->isChecked())
        FillRestartPopup();
    else
        mRestartElementsPopup->clear();
    EnableOrDisableNumberFields();
}

// Qt emits activated even when the current item is picked again. Comparing with the last index
// avoids a refill in that case, which would reset the restart popup to its first item.
void SCParagraphNumbersDialogController::BuildRestartElementsPopup()
{
    const int index = mElementsPopup->currentIndex();
    if (mRestartNumberingCheck->isChecked() && index != mIdxLastElementIndex) {
        mIdxLastElementIndex = index;
        FillRestartPopup();
    }
}

// Changes just the enabled state. The tick itself stays, and SavePanel stores it even while the
// box is greyed.
void SCParagraphNumbersDialogController::ShouldDrawNumber()
{
    mAutoHideRightDrawCheck->setEnabled(mRightDrawCheck->isChecked());
}

void SCParagraphNumbersDialogController::SetLeftStepperValue()
{
    mLeftOptionLabel->setText(InchesLabel(mLeftOptionStepper->value()));
}

void SCParagraphNumbersDialogController::SetRightStepperValue()
{
    mRightOptionLabel->setText(InchesLabel(mRightOptionStepper->value()));
}

// The font dialog works on a local description, which reaches the live settings if that dialog is
// confirmed. This happens before this window's own OK, so undoing it is left to Cancel and the
// saved clone.
void SCParagraphNumbersDialogController::ShowFontSetting()
{
    SVSceneNumberMgr& settings = mDialog.GetSettings();
    SVFontDesc desc(settings.GetFontSpec());
    SCFontDialog dialog(&mDocument, SVFontDialogItem::kSceneNumbersID, &desc, this);
    if (dialog.DoFontDialog())
        settings.SetFontSpec(desc);
    mFontTypeLabel->setText(QString::fromStdString(sv::DescribeFont(settings.GetFontSpec())));
}

// Writes the controls into the live settings, turning inches back into points. The font is absent
// here because ShowFontSetting has already stored it.
void SCParagraphNumbersDialogController::SavePanel()
{
    SVSceneNumberMgr& settings = mDialog.GetSettings();
    settings.SetNumberScheme(mNumberScheme->checkedId() == 2 ? 1 : 0);
    settings.SetLeftOffset(sv::dialogs::InchesToPoints(mLeftOptionStepper->value()));
    settings.SetRightOffset(sv::dialogs::InchesToPoints(mRightOptionStepper->value()));
    settings.SetShowNumbersOnLeft(mLeftDrawCheck->isChecked());
    settings.SetShowNumbersOnRight(mRightDrawCheck->isChecked());
    settings.SetAutoHideNumbersOnRight(mAutoHideRightDrawCheck->isChecked());
}

void SCParagraphNumbersDialogController::Ok()
{
    // Pressing Enter can trigger the default button while a field still has focus. Clearing the
    // focus makes that field finish its edit before its value is read.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    SavePanel();
    // Must follow SavePanel, since it compares the new live settings with the clone. Unchanged
    // settings do not mark the document as modified here.
    if (!pn::SameSettings(mDialog.GetSettings(), mDialog.GetSavedSettings()))
        mDocument.SetModified(true);
    SVScript* script = mDocument.GetScript();
    const SVElementList* elements = script ? &script->GetElementList() : nullptr;
    const SVElement* element = elements ? elements->GetElement(mElementsPopup->currentIndex()) : nullptr;
    if (element && mRenumberCheck->isChecked()) {
        // A copy, so the renumbering works on a value that does not depend on the list entry.
        const SVElement chosen = *element;
        // Stays null when restarting is off or the popup is empty; the call below then passes 0
        // and null together, meaning the flag is 1 only with an element.
        const SVElement* restart = nullptr;
        if (mRestartNumberingCheck->isChecked() && mRestartElementsPopup->currentIndex() >= 0)
            restart = elements->FindElementByDisplayName(mRestartElementsPopup->currentText().toStdString());
        // The starting number is handed over as typed; no check or conversion happens in this
        // window.
        mDocument.ProcessRenumberScenes(chosen, mExistingNumberCheck->isChecked(),
                                        mStartingNumberText->text().toStdString(), mCurrentSceneCheck->isChecked(),
                                        restart ? 1 : 0, restart);
    } else if (element && mRemoveNumberCheck->isChecked()) {
        const SVElement chosen = *element;
        mDocument.ProcessDeleteSceneNumbers(chosen);
    }
    done(1);
    // Comes last so that the redraw shows both the new settings and the new numbers.
    mDocument.Redraw();
}

void SCParagraphNumbersDialogController::Cancel()
{
    // The document's manager object stays in place and receives the saved values, so references to
    // it remain valid. Nothing has been renumbered at this point, since that work happens in Ok.
    mDialog.GetSettings().CopySettings(mDialog.GetSavedSettings());
    done(0);
}
