/*
 * Runs a modal window for editing a working list of element styles. User actions go from widget
 * signals through the controller into the model's On... methods, and the model answers with
 * virtual calls that SCElementsDialog turns into widget updates. Where such an update could set
 * off a connected handler, signals are blocked so that it is not taken for a new edit. The widgets
 * must exist before the model is initialised, because its calls reach them through the
 * controller's pointers. The document receives the working list in Ok; Cancel closes without
 * handing it over.
 */
#include "ui/dialogs/styles/SCEditElementsDialogController.h"

#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/dialogs/styles/SVReplaceElementsUndo.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/SCNewDocDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An entry's position is the number exchanged with the model: the popup index goes straight to
// OnAlignmentChanged, and SetAlignment puts an index straight back. "Center" is 1, so reordering
// the titles changes what those numbers mean. kSpacings is bound in the same way to
// OnSpacingChanged and SetSpacing.
constexpr std::array kAlignments{"Left", "Center", "Right", "Full"};
constexpr std::array kSpacings{"Single", "1.5 Lines", "Double"};
// One eighth has an exact binary form, so the 64 steps from 0 to the maximum of 8 gather no
// rounding error.
constexpr double kStepperIncrement = 0.125;
constexpr double kStepperMaximum = 8.0;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A title that is not listed makes findText return -1, and setting index -1 leaves nothing chosen,
// so the previous element's entry does not stay on show.
void SelectTitle(QComboBox& popup, const std::string& title)
{
    const QSignalBlocker quiet(&popup);
    popup.setCurrentIndex(popup.findText(Q(title)));
}

} // namespace

// ---- SCElementsDialog ----

SCElementsDialog::SCElementsDialog(const SVElementList& elements, SCEditElementsDialogController& controller)
    : SVElementsDialog(elements), mController(controller)
{
}

void SCElementsDialog::Beep() { QApplication::beep(); }

// The base class is told first, then the list follows if it exists and has such a row. An index
// outside the list leaves the visible selection alone.
void SCElementsDialog::SelectElement(int index)
{
    SVElementsDialog::SelectElement(index);
    QListWidget* view = mController.mElementView;
    if (!view || index < 0 || index >= view->count())
        return;
    // Without the blocker, currentRowChanged would call back into the model from inside its own
    // call. Callers that need OnSelectionChanged run it themselves, as SelectElementWithStyleSheet
    // does.
    const QSignalBlocker quiet(view);
    view->setCurrentRow(index);
    view->scrollToItem(view->item(index));
}

// Once the window is loaded the list's current row is the selection, and it is -1 when there is
// none. Before that the list may be missing or still unfilled, so the base class answers.
int SCElementsDialog::GetSelectedElement() const
{
    QListWidget* view = mController.mElementView;
    return view && mController.mLoaded ? view->currentRow() : SVElementsDialog::GetSelectedElement();
}

// The current row is read before clear() loses it, then limited to the new length. With row 4
// selected and three elements left, row 2 is selected; with no earlier selection, -1 becomes row
// 0. An empty list stays without a selection.
void SCElementsDialog::PopulateElementsList()
{
    QListWidget* view = mController.mElementView;
    const int row = view->currentRow();
    const QSignalBlocker quiet(view);
    view->clear();
    for (int i = 0; i < GetElementList().GetCount(); ++i)
        view->addItem(Q(GetElementList().GetElement(i)->GetName()));
    // The list keeps a selected row.
    if (view->count() > 0)
        view->setCurrentRow(std::clamp(row, 0, view->count() - 1));
}

void SCElementsDialog::EnableElementName(bool on) { mController.mElementEditField->setEnabled(on); }

void SCElementsDialog::FocusElementName() { mController.mElementEditField->setFocus(); }

void SCElementsDialog::EnableDeleteButton(bool on) { mController.mDeleteButton->setEnabled(on); }

void SCElementsDialog::SetElementName(const std::string& name)
{
    const QSignalBlocker quiet(mController.mElementEditField);
    mController.mElementEditField->setText(Q(name));
}

std::string SCElementsDialog::GetElementName() const { return mController.mElementEditField->text().toStdString(); }

// Has to run before SetPaginateAs, which looks its title up among these entries. After the refill
// the first entry is current, whatever was chosen before.
void SCElementsDialog::LoadPaginatePopup()
{
    QComboBox& popup = *mController.mPaginatePopUp;
    const QSignalBlocker quiet(&popup);
    popup.clear();
    for (const std::string& name : PaginationTypeNames())
        popup.addItem(Q(name));
}

// The entries are copies of the names at this moment. A later rename or deletion shows here only
// when this runs again.
void SCElementsDialog::LoadElementPopup()
{
    QComboBox& popup = *mController.mNextElementPopUp;
    const QSignalBlocker quiet(&popup);
    popup.clear();
    for (int i = 0; i < GetElementList().GetCount(); ++i)
        popup.addItem(Q(GetElementList().GetElement(i)->GetName()));
}

void SCElementsDialog::EnablePaginateAsPopup(bool on) { mController.mPaginatePopUp->setEnabled(on); }

void SCElementsDialog::SetPaginateAs(const std::string& name) { SelectTitle(*mController.mPaginatePopUp, name); }

void SCElementsDialog::SetShortcut(const std::string& shortcut) { mController.ShowShortcut(shortcut); }

void SCElementsDialog::SetNextElement(const std::string& name) { SelectTitle(*mController.mNextElementPopUp, name); }

void SCElementsDialog::SetStartNewPage(bool on)
{
    const QSignalBlocker quiet(mController.mStartNewPage);
    mController.mStartNewPage->setChecked(on);
}

void SCElementsDialog::SetFont(const std::string& description) { mController.mFontDescription->setText(Q(description)); }

void SCElementsDialog::SetLeftIndent(const std::string& text) { mController.mLeftIndentField->setText(Q(text)); }

// The maximum is put back before the value is set, because LeftIndentValueChanged may have lowered
// it for the element shown before. With a maximum left at 4.0, an indent of 5.0 would be cut to
// 4.0 by the spin box.
void SCElementsDialog::SetLeftIndentStepper(double inches)
{
    const QSignalBlocker quiet(mController.mLeftStepper);
    mController.mLeftStepper->setMaximum(kStepperMaximum);
    mController.mLeftStepper->setValue(inches);
}

void SCElementsDialog::SetRightIndent(const std::string& text) { mController.mRightIndentField->setText(Q(text)); }

// Mirror of the left side: here the minimum may have been raised by RightIndentValueChanged. With
// a minimum left at 0.625, a value of 0.5 would be pushed up to 0.625.
void SCElementsDialog::SetRightIndentStepper(double inches)
{
    const QSignalBlocker quiet(mController.mRightStepper);
    mController.mRightStepper->setMinimum(0);
    mController.mRightStepper->setValue(inches);
}

// The value is also kept as text, so that OnSpaceBeforeTextChanged can return to it when the first
// thing typed for this element is refused.
void SCElementsDialog::SetSpaceBefore(int value)
{
    const QSignalBlocker quiet(mController.mSpaceBeforeCombo);
    mController.mSpaceBeforeCombo->setEditText(QString::number(value));
    mController.mLastLegitSpaceBeforeValueEntered = std::to_string(value);
}

void SCElementsDialog::SetAlignment(int index)
{
    const QSignalBlocker quiet(mController.mAlignmentPopup);
    mController.mAlignmentPopup->setCurrentIndex(index);
}

void SCElementsDialog::SetSpacing(int index)
{
    const QSignalBlocker quiet(mController.mSpacingPopup);
    mController.mSpacingPopup->setCurrentIndex(index);
}

// ---- SCEditElementsDialogController ----

SCEditElementsDialogController::SCEditElementsDialogController(SVSPDocument& document, QWidget* parent)
    : SCWindowController(parent), mDocument(document),
      mModel(document.GetScript() ? document.GetScript()->GetElementList() : SVElementList(), *this)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    // Comes before WindowDidLoad because that ends by initialising the model, which should already
    // have its document by then.
    mModel.SetDocument(&document);
    WindowDidLoad();
}

SCEditElementsDialogController::~SCEditElementsDialogController() = default;

// The window lives on the stack for the length of the modal run. Ok has already changed the
// document when the result 1 comes back; any other result gives false.
bool SCEditElementsDialogController::DoElementsDialog(SVSPDocument& document, QWidget* parent)
{
    SCEditElementsDialogController controller(document, parent);
    return sv::platform::RunModal(controller) == 1;
}

// Works in a fixed order: create the widgets, lay them out, connect their signals, mark the window
// as loaded, then initialise the model. Widgets get a parent here or through a tab or layout, so
// Qt deletes them with the window and no destructor code is needed.
void SCEditElementsDialogController::WindowDidLoad()
{
    mElementView = new QListWidget(this);
    mElementView->setMinimumWidth(170);
    mElementEditField = new QLineEdit(this);
    mNewButton = new QPushButton(QStringLiteral("New"), this);
    mDeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    mApplyTemplateButton = new QPushButton(QStringLiteral("Apply Template..."), this);
    mApplyOtherButton = new QPushButton(QStringLiteral("Apply Other..."), this);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);

    mTabView = new QTabWidget(this);
    // Created without a parent because addTab takes the page over; the font and paragraph pages
    // below are handled alike.
    auto* behavior = new QWidget;
    auto* behaviorForm = new QFormLayout(behavior);
    mStartNewPage = new QCheckBox(QStringLiteral("Start on a new page"), behavior);
    mPaginatePopUp = new QComboBox(behavior);
    mNextElementPopUp = new QComboBox(behavior);
    mShortcutKey = new QLineEdit(behavior);
    mShortcutKey->setMaximumWidth(40);
    mShortcutUseAlt = new QCheckBox(QStringLiteral("Alt"), behavior);
    mShortcutLabel = new QLabel(behavior);
    auto* shortcutRow = new QHBoxLayout;
    shortcutRow->addWidget(new QLabel(QStringLiteral("Hold Ctrl +"), behavior));
    shortcutRow->addWidget(mShortcutUseAlt);
    shortcutRow->addWidget(mShortcutKey);
    shortcutRow->addWidget(mShortcutLabel, 1);
    behaviorForm->addRow(mStartNewPage);
    behaviorForm->addRow(QStringLiteral("Paginate As:"), mPaginatePopUp);
    behaviorForm->addRow(QStringLiteral("Next Element:"), mNextElementPopUp);
    behaviorForm->addRow(QStringLiteral("Shortcut:"), shortcutRow);
    mTabView->addTab(behavior, QStringLiteral("Behavior"));

    auto* font = new QWidget;
    auto* fontLayout = new QVBoxLayout(font);
    mFontDescription = new QLabel(font);
    mSetFont = new QPushButton(QStringLiteral("Set Font..."), font);
    mApplyFontToAll = new QPushButton(QStringLiteral("Apply Font to All Elements"), font);
    fontLayout->addWidget(mFontDescription);
    fontLayout->addWidget(mSetFont);
    fontLayout->addWidget(mApplyFontToAll);
    fontLayout->addStretch();
    mTabView->addTab(font, QStringLiteral("Font"));

    auto* paragraph = new QWidget;
    auto* paragraphForm = new QFormLayout(paragraph);
    mLeftIndentField = new QLabel(paragraph);
    mRightIndentField = new QLabel(paragraph);
    mLeftStepper = new QDoubleSpinBox(paragraph);
    mRightStepper = new QDoubleSpinBox(paragraph);
    for (QDoubleSpinBox* stepper : {mLeftStepper, mRightStepper}) {
        // The spin box rounds its value to this many decimals. The default of two could not hold
        // 0.125.
        stepper->setDecimals(3);
        stepper->setSingleStep(kStepperIncrement);
        stepper->setRange(0, kStepperMaximum);
    }
    auto* leftRow = new QHBoxLayout;
    leftRow->addWidget(mLeftIndentField);
    leftRow->addWidget(mLeftStepper);
    auto* rightRow = new QHBoxLayout;
    rightRow->addWidget(mRightIndentField);
    rightRow->addWidget(mRightStepper);
    mAlignmentPopup = new QComboBox(paragraph);
    for (const char* title : kAlignments)
        mAlignmentPopup->addItem(QString::fromUtf8(title));
    mSpacingPopup = new QComboBox(paragraph);
    for (const char* title : kSpacings)
        mSpacingPopup->addItem(QString::fromUtf8(title));
    mSpaceBeforeCombo = new QComboBox(paragraph);
    mSpaceBeforeCombo->setEditable(true);
    // These are suggestions only: the field is editable, and typed text goes through
    // OnSpaceBeforeTextChanged.
    for (const int lines : {0, 1, 2, 3})
        mSpaceBeforeCombo->addItem(QString::number(lines));
    paragraphForm->addRow(QStringLiteral("Left Indent:"), leftRow);
    paragraphForm->addRow(QStringLiteral("Right Indent:"), rightRow);
    paragraphForm->addRow(QStringLiteral("Alignment:"), mAlignmentPopup);
    paragraphForm->addRow(QStringLiteral("Spacing:"), mSpacingPopup);
    paragraphForm->addRow(QStringLiteral("Space Before:"), mSpaceBeforeCombo);
    mTabView->addTab(paragraph, QStringLiteral("Paragraph"));

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(mNewButton);
    listButtons->addWidget(mDeleteButton);
    grid->addWidget(mElementView, 0, 0, 2, 1);
    grid->addLayout(listButtons, 2, 0);
    grid->addWidget(mElementEditField, 0, 1);
    grid->addWidget(mTabView, 1, 1, 2, 1);
    auto* applyRow = new QWidget(this);
    auto* applyLayout = new QHBoxLayout(applyRow);
    applyLayout->setContentsMargins(0, 0, 0, 0);
    applyLayout->addWidget(mApplyTemplateButton);
    applyLayout->addWidget(mApplyOtherButton);
    LayOut({body}, {mCancelButton, mOkButton}, applyRow);

    // Qt reports row -1 when the list loses its current row. If elements remain, the first is
    // selected instead; SelectElement blocks the list's signals, so this handler is not entered
    // again.
    connect(mElementView, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list keeps a selected row.
        if (row < 0 && mElementView->count() > 0) {
            mModel.SelectElement(0);
            return;
        }
        mModel.OnSelectionChanged();
    });
    // The row is read before the model handles the new name, and the list text is replaced only
    // when the model reports a change. The text comes from the element and not from the field, so
    // the list shows the name the model holds. textEdited fires for typing only, not for setText.
    connect(mElementEditField, &QLineEdit::textEdited, this, [this] {
        const int row = mModel.GetSelectedElement();
        if (mModel.OnElementNameChanged() && row >= 0 && row < mElementView->count())
            mElementView->item(row)->setText(Q(mModel.GetElementList().GetElement(row)->GetName()));
    });
    connect(mNewButton, &QPushButton::clicked, this, [this] { NewElement(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DeleteElement(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(mApplyTemplateButton, &QPushButton::clicked, this, [this] { OnApplyATemplate(); });
    connect(mApplyOtherButton, &QPushButton::clicked, this, [this] { OnApplyOther(); });
    connect(mSetFont, &QPushButton::clicked, this, [this] { mModel.OnSetFont(); });
    connect(mApplyFontToAll, &QPushButton::clicked, this, [this] { mModel.OnApplyFontToAll(); });
    // clicked and activated come from the user and not from setChecked or setCurrentIndex. The
    // steppers differ: valueChanged also fires when code sets a value, so their setters depend on
    // signal blockers.
    connect(mStartNewPage, &QCheckBox::clicked, this, [this](bool on) { mModel.OnStartNewPageChanged(on); });
    connect(mPaginatePopUp, &QComboBox::activated, this,
            [this] { mModel.OnPaginateAsChanged(mPaginatePopUp->currentText().toStdString()); });
    connect(mNextElementPopUp, &QComboBox::activated, this,
            [this] { mModel.OnNextElementChanged(mNextElementPopUp->currentText().toStdString()); });
    connect(mShortcutKey, &QLineEdit::textEdited, this, [this] { OnShortcutTextChanged(); });
    connect(mShortcutUseAlt, &QCheckBox::clicked, this, [this] { OnUse2ndModCheckbox(); });
    connect(mAlignmentPopup, &QComboBox::activated, this, [this](int index) { mModel.OnAlignmentChanged(index); });
    connect(mSpacingPopup, &QComboBox::activated, this, [this](int index) { mModel.OnSpacingChanged(index); });
    // A picked entry becomes the value to fall back on, so a later refused edit returns to this
    // pick and not to an older text.
    connect(mSpaceBeforeCombo, &QComboBox::activated, this, [this] {
        mLastLegitSpaceBeforeValueEntered = mSpaceBeforeCombo->currentText().toStdString();
        mModel.OnSpaceBeforeChanged(mSpaceBeforeCombo->currentText().toInt());
    });
    connect(mSpaceBeforeCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { OnSpaceBeforeTextChanged(); });
    connect(mLeftStepper, &QDoubleSpinBox::valueChanged, this, [this] { LeftIndentValueChanged(); });
    connect(mRightStepper, &QDoubleSpinBox::valueChanged, this, [this] { RightIndentValueChanged(); });

    // Set before Initialize so that selection queries made during it read the list's row and not
    // the base class's index.
    mLoaded = true;
    mModel.Initialize();
}

// Selects the first element whose paragraph spec has the same paragraph style; elements without a
// spec are passed over. If nothing matches, the selection stays. OnSelectionChanged is called by
// hand because SelectElement keeps the list silent.
void SCEditElementsDialogController::SelectElementWithStyleSheet(const SVStyleSheetID& id)
{
    const SVElementList& elements = mModel.GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVParagraphSpec* spec = elements.GetElement(i)->GetParagraphSpec();
        if (spec && spec->GetStyleSheetID().SameParagraphStyle(id)) {
            mModel.SelectElement(i);
            mModel.OnSelectionChanged();
            return;
        }
    }
}

void SCEditElementsDialogController::AddElement(const SVElement& element) { mModel.AddElement(element); }

void SCEditElementsDialogController::NewElement() { mModel.NewElement(); }

void SCEditElementsDialogController::DeleteElement() { mModel.DeleteElement(); }

// Without a script or its text there is nothing to replace, and the window stays open. Otherwise
// the document is updated first, then the handler is told, and only then does the window close
// with result 1.
void SCEditElementsDialogController::Ok()
{
    SVScript* script = mDocument.GetScript();
    if (!script || !script->GetText())
        return;
    const int selected = mModel.GetSelectedElement();
    const SVElementList& working = mModel.GetElementList();
    // The name is copied out before the replacement because it is the key for finding the same
    // element in the script's new list. No valid selection gives an empty name.
    const std::string chosen =
        selected >= 0 && selected < working.GetCount() ? working.GetElement(selected)->GetName() : std::string();
    SVReplaceElementsUndo::ReplaceElements(mDocument, working);
    if (mSelectedElementHandler) {
        // Looked up in the script so that the handler receives the document's own element and not
        // the one in this window's working list.
        if (const SVElement* element = script->GetElementList().FindElement(chosen))
            mSelectedElementHandler(*element);
    }
    done(1);
}

void SCEditElementsDialogController::Cancel() { done(0); }

// The list is refilled only when the chosen file exists and its elements were loaded; otherwise
// the window stays as it was.
void SCEditElementsDialogController::OnApplyATemplate()
{
    const SVFileSpec file = SCNewDocDialog::ChooseTemplateToApply();
    if (file.Exists() && mModel.LoadElementsFromFile(file.GetPath()))
        mModel.PopulateElementsList();
}

// Gives up quietly at each point where there may be no file: no dialog factory, no chooser, a
// cancelled run or an empty choice.
void SCEditElementsDialogController::OnApplyOther()
{
    const SVCommonDialogFactory::Holder& dialogs = SVCommonDialogFactory::GetInstance();
    if (!dialogs)
        return;
    std::unique_ptr<SVChooseDialog> chooser = dialogs->NewChooseDialog(kOpenTitle, "Open", {"svx", "svxt"});
    if (!chooser || !chooser->Run() || !chooser->GetFile())
        return;
    if (mModel.LoadElementsFromFile(chooser->GetFile()->GetPath()))
        mModel.PopulateElementsList();
}

// Splits one stored shortcut over three widgets: the character field, the Alt box and the label.
// The whole string is remembered, prefix included, so that OnShortcutTextChanged can tell a newly
// typed character from those already present.
void SCEditElementsDialogController::ShowShortcut(const std::string& shortcut)
{
    {
        const QSignalBlocker quiet(mShortcutKey);
        mShortcutKey->setText(Q(SVElementsDialog::ShortcutFieldText(shortcut)));
    }
    mLastShortCharEntered = shortcut;
    SetUse2ndMod(SVElementsDialog::UsesSecondModifier(shortcut));
    mShortcutLabel->setText(Q(SVElementsDialog::ShortcutLabel(shortcut)));
}

void SCEditElementsDialogController::SetUse2ndMod(bool on)
{
    const QSignalBlocker quiet(mShortcutUseAlt);
    mShortcutUseAlt->setChecked(on);
}

// Reduces the field to one character, the new one. With "A" remembered and "B" typed beside it,
// the text is "AB" or "BA"; "A" is found in the remembered text, so "B" is kept. Typing a second
// "A" gives no new character, and the first one stays.
void SCEditElementsDialogController::OnShortcutTextChanged()
{
    const QString typed = mShortcutKey->text();
    QString kept = typed;
    if (typed.size() >= 2) {
        const QString last = Q(mLastShortCharEntered);
        kept = typed.left(1);
        for (const QChar c : typed) {
            if (!last.contains(c)) {
                kept = QString(c);
                break;
            }
        }
    }
    std::string shortcut = kept.toStdString();
    if (!shortcut.empty())
        mLastShortCharEntered = shortcut;
    // The prefix is added to exactly one character, so an emptied field passes an empty shortcut
    // even with Alt ticked.
    if (mShortcutUseAlt->isChecked() && kept.size() == 1)
        shortcut = SVElementsDialog::kShortcutPrefix + shortcut;
    mModel.OnShortcutChanged(shortcut);
    const SVElement* element = mModel.GetElementList().GetElement(mModel.GetSelectedElement());
    // The field is refilled from the element and not from what was typed, so it shows the shortcut
    // the element really has after the model's decision.
    if (element)
        ShowShortcut(element->GetShortcut());
    // Leaves the character selected, so the next key replaces it.
    mShortcutKey->selectAll();
}

// Uniqueness is tested before the change, because adding or dropping Alt gives a different
// shortcut that another element may own. If it is taken, or no element is selected, the box goes
// back: the click has already flipped it, so !on is its earlier state.
void SCEditElementsDialogController::OnUse2ndModCheckbox()
{
    std::string shortcut = mShortcutKey->text().toStdString();
    const bool on = mShortcutUseAlt->isChecked();
    if (mShortcutKey->text().size() == 1 && on)
        shortcut = SVElementsDialog::kShortcutPrefix + shortcut;
    SVElement* element = mModel.GetElementList().GetElement(mModel.GetSelectedElement());
    if (element && mModel.IsShortcutUnique(shortcut)) {
        mModel.OnShortcutChanged(shortcut);
        ShowShortcut(element->GetShortcut());
    } else {
        mModel.Beep();
        SetUse2ndMod(!on);
    }
}

// Each accepted text becomes the new fallback; a refused one shows the error and is replaced by
// the last accepted text. The model is then given whatever stands in the field, so after a refusal
// it receives the fallback. toInt gives 0 for text that is not a whole number.
void SCEditElementsDialogController::OnSpaceBeforeTextChanged()
{
    const std::string text = mSpaceBeforeCombo->currentText().toStdString();
    if (SVElementsDialog::IsSpaceBeforeText(text)) {
        mLastLegitSpaceBeforeValueEntered = text;
    } else {
        mModel.ShowSpaceBeforeError();
        const QSignalBlocker quiet(mSpaceBeforeCombo);
        mSpaceBeforeCombo->setEditText(Q(mLastLegitSpaceBeforeValueEntered));
    }
    mModel.OnSpaceBeforeChanged(mSpaceBeforeCombo->currentText().toInt());
}

// A true result from the model sends the stepper back one step and makes that its ceiling, so the
// up arrow stops there. If 4.125 gets that answer, the value and the maximum both become 4.0. The
// first change answered with false lifts the ceiling to 8 again. Signals are blocked so that the
// correction does not return as another change.
void SCEditElementsDialogController::LeftIndentValueChanged()
{
    const double value = mLeftStepper->value();
    if (mModel.OnLeftIndentChanged(value)) {
        const QSignalBlocker quiet(mLeftStepper);
        const double back = std::max(0.0, value - mLeftStepper->singleStep());
        mLeftStepper->setValue(back);
        mLeftStepper->setMaximum(back);
    } else {
        mLeftStepper->setMaximum(kStepperMaximum);
    }
}

// Works the other way round from the left side: a true answer moves the value up and makes it the
// floor. If 0.5 gets that answer, the value and the minimum become 0.625, never above 8. An answer
// of false lowers the floor to 0.
void SCEditElementsDialogController::RightIndentValueChanged()
{
    const double value = mRightStepper->value();
    if (mModel.OnRightIndentChanged(value)) {
        const QSignalBlocker quiet(mRightStepper);
        const double forward = std::min(kStepperMaximum, value + mRightStepper->singleStep());
        mRightStepper->setValue(forward);
        mRightStepper->setMinimum(forward);
    } else {
        mRightStepper->setMinimum(0);
    }
}

// ---- SCElementsListTableViewController ----

void SCElementsListTableViewController::SetData(const SVElementList& elements)
{
    // The reset calls must enclose the assignment, since attached views hold row numbers and
    // indexes that refer to the old list.
    beginResetModel();
    mElements = elements;
    endResetModel();
}

int SCElementsListTableViewController::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a question about children of a cell; a flat table has none.
    return parent.isValid() ? 0 : mElements.GetCount();
}

int SCElementsListTableViewController::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

// Only the display role yields text. Other roles get an empty QVariant, which leaves the view's
// defaults in place.
QVariant SCElementsListTableViewController::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid())
        return Q(NameAtRow(index.row()));
    return {};
}

// Tolerates any row, including the -1 used for no selection, and gives an empty string when there
// is no element there.
std::string SCElementsListTableViewController::NameAtRow(int row) const
{
    const SVElement* element = row >= 0 && row < mElements.GetCount() ? mElements.GetElement(row) : nullptr;
    return element ? element->GetName() : std::string();
}
