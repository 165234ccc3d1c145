/*
 * Lays out a modal dialog with a prompt, a list and two buttons, and keeps the choice for the
 * caller. The title, prompt and entries are set first, then Run blocks until the dialog closes; Ok
 * copies the current entry's text before it accepts, while Cancel leaves the stored text as it
 * was.
 */
#include "ui/tags/SCTagsPicker.h"

#include <QBrush>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SCTagsPicker::SCTagsPicker(QWidget* parent)
    : QDialog(parent), mPromptText(new QLabel(this)), mList(new QComboBox(this)),
      mCancelButton(new QPushButton(QStringLiteral("Cancel"), this)), mOkButton(new QPushButton(QStringLiteral("OK"), this))
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPromptText);
    layout->addWidget(mList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    layout->addLayout(buttons);
    mOkButton->setDefault(true);
    // Stays off until SetList brings at least one entry.
    mOkButton->setEnabled(false);
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SCTagsPicker::SetTitle(const QString& title) { setWindowTitle(title); }

void SCTagsPicker::SetPrompt(const QString& prompt) { mPromptText->setText(prompt); }

void SCTagsPicker::SetList(const std::vector<SCTagStyledString>& entries)
{
    mList->clear();
    for (const SCTagStyledString& entry : entries) {
        mList->addItem(entry.text);
        // The colour goes to the entry just added, at count - 1.
        if (entry.color.isValid())
            mList->setItemData(mList->count() - 1, QBrush(entry.color), Qt::ForegroundRole);
    }
    mList->setEnabled(!entries.empty());
    mOkButton->setEnabled(!entries.empty());
    if (!entries.empty())
        mList->setCurrentIndex(0);
}

bool SCTagsPicker::Run() { return exec() == QDialog::Accepted; }

void SCTagsPicker::Ok()
{
    // Without a current entry the dialog stays open.
    if (mList->currentIndex() < 0)
        return;
    mItemSelected = mList->currentText();
    accept();
}
