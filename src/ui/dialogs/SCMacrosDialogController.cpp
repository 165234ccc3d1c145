/*
 * Edits a script's macros in a window-modal dialog: a list on the left, the fields of the selected
 * macro on the right. mEditor holds the macros being edited, and mShownRow tells which of them the
 * fields belong to. A change of row first writes the fields back with ControlsToData and then
 * loads the new row with DataToControls. Only accept passes the macros on to the script, so ending
 * with Cancel drops the edits.
 */
#include "ui/dialogs/SCMacrosDialogController.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVStringLookup.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The no-element item's title.
constexpr int kNoElementString = 396;

} // namespace

SCMacrosDialogController::SCMacrosDialogController(SVSPText& text, QWidget* parent)
    : QDialog(parent), mScript(text), mEditor(text.GetMacros()), mTable(new QListWidget(this)),
      mTitle(new QLineEdit(this)), mText(new QLineEdit(this)), mElement(new QComboBox(this)),
      mTransition(new QComboBox(this)), mOk(new QPushButton(tr("OK"), this)), mCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName("MacrosDialog");
    setWindowTitle(tr("Macros"));
    setWindowModality(Qt::WindowModal);
    mTable->setObjectName("macroTable");
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees the table's key presses before the table does, which lets eventFilter wrap
    // the selection at both ends.
    mTable->installEventFilter(this);
    mTitle->setObjectName("macroTitle");
    mText->setObjectName("macroText");
    mElement->setObjectName("macroElementPopUp");
    mTransition->setObjectName("transitionElementPopUp");
    mOk->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Name:"), mTitle);
    fields->addRow(tr("Text:"), mText);
    fields->addRow(tr("Element:"), mElement);
    fields->addRow(tr("Then:"), mTransition);
    auto* body = new QHBoxLayout;
    body->addWidget(mTable, 1);
    body->addLayout(fields, 2);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(mOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(mCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(560, 420);

    BuildTable();
    // The menus are filled before a row is selected, since showing a macro looks up its element
    // among their items.
    BuildElementsMenu(*mElement);
    BuildElementsMenu(*mTransition);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mTitle, &QLineEdit::textEdited, this, &SCMacrosDialogController::TitleEdited);
    connect(mTable, &QListWidget::currentRowChanged, this, [this](int row) {
        // An empty selection is never left: the row shown stays selected.
        if (row < 0) {
            // This emits currentRowChanged again, with the shown row. The nested call writes the
            // fields to that macro and loads them back, so text being edited is not lost.
            if (mShownRow >= 0)
                mTable->setCurrentRow(mShownRow);
            return;
        }
        // The shown macro keeps its edits before another is shown.
        ControlsToData(mShownRow);
        DataToControls(row);
    });
    // Selecting the first row after the connection is made lets the handler above fill the fields.
    if (mTable->count() > 0)
        mTable->setCurrentRow(0);
    mTable->setFocus();
}

SCMacrosDialogController::~SCMacrosDialogController() = default;

SCMacrosDialogController* SCMacrosDialogController::Show(SVSPText& text, QWidget* parent)
{
    auto* controller = new SCMacrosDialogController(text, parent);
    // The dialog deletes itself once it has ended, so the pointer returned here must not be used
    // after that.
    controller->setAttribute(Qt::WA_DeleteOnClose);
    controller->open();
    return controller;
}

void SCMacrosDialogController::BuildTable()
{
    mTable->clear();
    // Rows follow the order of the macros, and the row number is used as the macro's index
    // everywhere else.
    for (int i = 0; i < static_cast<int>(mEditor.GetMacros().size()); ++i)
        mTable->addItem(QString::fromStdString(mEditor.GetRowLabel(i)));
}

void SCMacrosDialogController::BuildElementsMenu(QComboBox& menu)
{
    menu.clear();
    menu.addItem(QString::fromStdString(GetStringResourceText(kNoElementString)));
    // The separator takes index 1, so element i of the script's list sits at index i + 2: the
    // first element at 2, the third at 4. SelectElementItem relies on this layout.
    menu.insertSeparator(1);
    const SVElementList& elements = mScript.GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i)
        menu.addItem(QString::fromStdString(elements.GetElement(i)->GetDisplayName()));
}

void SCMacrosDialogController::SelectElementItem(QComboBox& menu, const std::string& stored)
{
    const QString title = QString::fromStdString(SVMacrosEditor::GetElementTitle(mScript.GetElementList(), stored));
    // Only the element items count: a stored "None" or an unknown name shows the no-element item.
    int found = -1;
    // The search starts past the no-element item and the separator, and the first item with the
    // title wins.
    for (int i = 2; i < menu.count() && found < 0; ++i)
        if (menu.itemText(i) == title)
            found = i;
    menu.setCurrentIndex(found < 0 ? 0 : found);
}

std::string SCMacrosDialogController::StoredElementOf(const QComboBox& menu) const
{
    // Index 0 is the no-element item and -1 means no selection; both are passed on as an empty
    // title, so the text shown for "no element" is never looked up as an element name.
    const std::string title = menu.currentIndex() <= 0 ? std::string() : menu.currentText().toStdString();
    return SVMacrosEditor::GetStoredElement(mScript.GetElementList(), title);
}

void SCMacrosDialogController::DataToControls(int row)
{
    // From here on ControlsToData(mShownRow) writes to this macro, so the previous one must have
    // been stored already.
    mShownRow = row;
    const SVMacroObject& macro = mEditor.GetMacros().at(static_cast<std::size_t>(row));
    // setText does not emit textEdited, so loading a name does not run TitleEdited.
    mTitle->setText(QString::fromStdString(macro.GetName()));
    mText->setText(QString::fromStdString(macro.GetText()));
    SelectElementItem(*mElement, macro.GetElement());
    SelectElementItem(*mTransition, macro.GetTransition());
}

void SCMacrosDialogController::ControlsToData(int row)
{
    // A row without a macro is passed over, so this can be called when nothing is shown, as accept
    // does with an empty list.
    if (row < 0 || static_cast<std::size_t>(row) >= mEditor.GetMacros().size())
        return;
    SVMacroObject& macro = mEditor.GetMacros()[static_cast<std::size_t>(row)];
    macro.SetText(mText->text().toStdString());
    if (const std::string name = mTitle->text().toStdString(); name != macro.GetName())
        macro.SetName(name);
    macro.SetElement(StoredElementOf(*mElement));
    macro.SetTransition(StoredElementOf(*mTransition));
}

void SCMacrosDialogController::TitleEdited(const QString& title)
{
    if (mShownRow < 0)
        return;
    // Only the label in the table follows the typing. The macro keeps its old name until
    // ControlsToData runs, which is why the new title is passed to GetRowLabel.
    if (QListWidgetItem* item = mTable->item(mShownRow))
        item->setText(QString::fromStdString(mEditor.GetRowLabel(mShownRow, title.toStdString())));
}

void SCMacrosDialogController::accept()
{
    // The shown macro's latest edits exist only in the fields, so they are collected before the
    // codes are assigned and the macros handed to the script.
    ControlsToData(mShownRow);
    mEditor.AssignShortcutCodes();
    mScript.SetMacros(mEditor.GetMacros());
    // The macros are saved with the script: the document has changed.
    SVNotificationCenter::GetInstance().PostNotification("Doc Modified", &mScript);
    // The base call comes last because it ends the dialog.
    QDialog::accept();
}

bool SCMacrosDialogController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mTable && event->type() == QEvent::KeyPress && mTable->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int last = mTable->count() - 1;
        // With 5 macros last is 4: Up on row 0 goes to row 4, and Down on row 4 goes to row 0.
        // Returning true keeps the key from the table, which would otherwise handle it as well;
        // every other key takes the normal way.
        if (key == Qt::Key_Up && mTable->currentRow() == 0) {
            mTable->setCurrentRow(last);
            return true;
        }
        if (key == Qt::Key_Down && mTable->currentRow() == last) {
            mTable->setCurrentRow(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
