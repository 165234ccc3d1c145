/*
 * Asks for a text in a modal run that either button ends. The text is read from the field on
 * demand, while the check box is copied into a member only when Run returns.
 */
#include "platform/dialogs/SCInputPreference.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

SCInputPreference::SCInputPreference(QWidget* parent)
    : SCWindowController(parent),
      mTextField(new QLineEdit),
      mCheckMark(new QCheckBox(QString::fromUtf8("Don\u2019t ask again"))),
      mCancelButton(new QPushButton(tr("Cancel"))),
      mCustomButton(new QPushButton(tr("OK"))) {
    // With no active window in the program the pointer is null and the dialog keeps its default
    // palette.
    if (const QWidget* active = QApplication::activeWindow())
        setPalette(active->palette());
    mCustomButton->setDefault(true);
    connect(mCustomButton, &QPushButton::clicked, this, [this] { CustomButton(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });

    LayOut({mTextField}, {mCancelButton, mCustomButton}, mCheckMark);
    setMinimumWidth(320);
}

void SCInputPreference::SetTextLabel(const std::string& text) { mTextField->setText(QString::fromStdString(text)); }

void SCInputPreference::SetButtonTitle(const std::string& title) {
    if (!title.empty())
        mCustomButton->setText(QString::fromStdString(title));
}

std::string SCInputPreference::StringValue() const { return mTextField->text().toStdString(); }

bool SCInputPreference::Run() {
    const bool accepted = RunModalKeepingFocus();
    // Read whichever button ended the run, so Cancel updates the flag too. A partly checked box
    // counts as on.
    mDontAskAgain = mCheckMark->checkState() != Qt::Unchecked;
    return accepted;
}

void SCInputPreference::CustomButton() { done(1); }

void SCInputPreference::Cancel() { done(0); }
