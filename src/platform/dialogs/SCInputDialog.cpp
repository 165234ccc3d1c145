/*
 * Runs a modal prompt that holds both a plain and a digits-only field and shows the one the filter
 * calls for. SetStringValue, Run and StringValue reach it through GetVisibleField, so text is put
 * in, focused and read back from the same field. The default button ends the run only when the
 * filter takes the text, while Cancel ends it without asking the filter.
 */
#include "platform/dialogs/SCInputDialog.h"

#include "core/services/dialogs/Filter.h"
#include "platform/dialogs/SCFilteredTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SCInputDialog::SCInputDialog(const Filter* filter, QWidget* parent)
    : SCWindowController(parent),
      mFilter(filter),
      mPromptField(new QLabel),
      mTextField(new QLineEdit),
      mNumberField(new SCFilteredTextField),
      mDefaultButton(new QPushButton(tr("OK"))),
      mCancelButton(new QPushButton(tr("Cancel"))) {
    mPromptField->setWordWrap(true);
    mNumberField->SetCharacterSet(SCFilteredTextField::DecimalDigits());
    mTextField->setVisible(!IsNumeric());
    mNumberField->setVisible(IsNumeric());
    mDefaultButton->setDefault(true);
    connect(mDefaultButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });

    LayOut({mPromptField, mTextField, mNumberField}, {mCancelButton, mDefaultButton});
    setMinimumWidth(320);
}

bool SCInputDialog::IsNumeric() const { return mFilter && mFilter->IsNumeric(); }

QLineEdit* SCInputDialog::GetVisibleField() const {
    return IsNumeric() ? static_cast<QLineEdit*>(mNumberField) : mTextField;
}

void SCInputDialog::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void SCInputDialog::SetPrompt(const std::string& prompt) { mPromptField->setText(QString::fromStdString(prompt)); }

void SCInputDialog::SetStringValue(const std::string& text) {
    GetVisibleField()->setText(QString::fromStdString(text));
}

void SCInputDialog::SetDefaultButtonTitle(const std::string& title) {
    if (!title.empty())
        mDefaultButton->setText(QString::fromStdString(title));
}

std::string SCInputDialog::StringValue() const { return GetVisibleField()->text().toStdString(); }

bool SCInputDialog::Run() {
    // Done before the modal loop starts, so that the first key typed replaces the whole proposed
    // text.
    GetVisibleField()->setFocus(Qt::OtherFocusReason);
    GetVisibleField()->selectAll();
    return RunModalKeepingFocus();
}

void SCInputDialog::Ok() {
    // Without a filter any entry ends the dialog, an empty one too. After a refusal done() is not
    // called, so the modal loop goes on.
    if (!mFilter || mFilter->Validate(std::string(), 0, 0, StringValue(), true))
        done(1);
}

void SCInputDialog::Cancel() { done(0); }
