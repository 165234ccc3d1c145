/*
 * Fills a message box with texts, an icon and buttons, and turns the button that ended it into a
 * number. GetAnswer counts positions in the list AddButton builds, so the order of adding fixes
 * the answers. The free functions then map that number to alert results, which depend on the kind,
 * or to sheet results, which do not.
 */
#include "platform/dialogs/SCAlert.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"

#include <QLabel>
#include <QPushButton>

// With a parent, Qt's parent owns the box, and the guarded pointer turns null when the box is
// destroyed; the alert's own end leaves such a box alone. Without a parent mOwned keeps it, and
// mBox only points to it.
SCAlert::SCAlert(QWidget* parent) {
    if (parent)
        mBox = new QMessageBox(parent);
    else {
        mOwned = std::make_unique<QMessageBox>();
        mBox = mOwned.get();
    }
}

SCAlert::~SCAlert() = default;

void SCAlert::SetTexts(const std::string& message, const std::string& informative) {
    // Alerts show outside text (file names, links, names read from files): never as markup.
    mBox->setTextFormat(Qt::PlainText);
    mBox->setText(QString::fromStdString(message));
    mBox->setInformativeText(QString::fromStdString(informative));
    // The informative text has a label of its own that the box's text format does not reach. The
    // label is made when the text is set, so this loop has to come after the texts.
    for (QLabel* label : mBox->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

void SCAlert::SetStyle(const std::shared_ptr<SVDialogTypeImp>& dialogType) {
    const int style = dialogType ? dialogType->GetKind() : SVDialogTypeImp::kWarningStyle;
    if (style == SVDialogTypeImp::kCriticalStyle)
        mBox->setIcon(QMessageBox::Critical);
    else if (style == SVDialogTypeImp::kInformationalStyle)
        mBox->setIcon(QMessageBox::Information);
    else
        mBox->setIcon(QMessageBox::Warning);
}

QPushButton* SCAlert::AddButton(const std::string& title, QMessageBox::ButtonRole role) {
    QPushButton* button = mBox->addButton(QString::fromStdString(title), role);
    mButtons.emplace_back(button);
    return button;
}

// The third button added answers 1000 + 2 = 1002. A button destroyed meanwhile stays in the list
// as a null entry, so the positions of the others hold.
int SCAlert::GetAnswer() const {
    const QAbstractButton* clicked = mBox ? mBox->clickedButton() : nullptr;
    for (std::size_t i = 0; clicked && i < mButtons.size(); ++i) {
        if (mButtons[i] == clicked)
            return kFirstButton + static_cast<int>(i);
    }
    return kStopped;
}

namespace sv::platform {

// The same answer reads differently by kind: 1001 is No for the yes/no kinds and Cancel for the
// others. The third button and a stopped alert are Cancel in every kind.
int ToAlertResult(int platformAnswer, int kind) {
    const bool yesNo = kind == kAlertYesNo || kind == kAlertYesNoCancel;
    switch (platformAnswer) {
    case SCAlert::kFirstButton:
        return yesNo ? kAlertResultYes : kAlertResultOK;
    case SCAlert::kFirstButton + 1:
        return yesNo ? kAlertResultNo : kAlertResultCancel;
    case SCAlert::kFirstButton + 2:
    case SCAlert::kStopped:
        return kAlertResultCancel;
    case 1:
        return kAlertResultOK;
    default:
        return kAlertResultOther;
    }
}

// A stopped sheet gives 0 here, so the caller can tell it from a pressed button, which
// ToAlertResult does not allow for Cancel.
int ToSheetResult(int platformAnswer) {
    switch (platformAnswer) {
    case SCAlert::kFirstButton:
        return kSheetFirstButton;
    case SCAlert::kFirstButton + 1:
        return kSheetSecondButton;
    case SCAlert::kFirstButton + 2:
        return kSheetThirdButton;
    default:
        return 0;
    }
}

int FirstButtonResult(int kind) { return ToAlertResult(SCAlert::kFirstButton, kind); }

} // namespace sv::platform
