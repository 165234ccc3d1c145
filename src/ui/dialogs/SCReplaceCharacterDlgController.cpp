/*
 * Builds the window, fills its cast pop-up from the dialog's script, and turns OK into a rename.
 * Ok reads the two names from the controls and hands them with the dialog to a fresh
 * SVReplaceCharacterRun, whose outcome decides whether the window closes. The code passed to done
 * is the result of the modal run.
 */
#include "ui/dialogs/SCReplaceCharacterDlgController.h"

#include "model/dialogs/SVReplaceCharacterRun.h"
#include "ui/dialogs/SCCharacterPicker.h"
#include "ui/dialogs/SCReplaceCharacterDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kReplaceConfirmed = 1;
constexpr int kReplaceCancelled = 0;

} // namespace

SCReplaceCharacterDlgController::SCReplaceCharacterDlgController(SCReplaceCharacterDlg& dialog, QWidget* parent)
    : SCWindowController(parent), mReplaceCharacterDlg(dialog)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(true);
    mCastListLabel = new QLabel(QStringLiteral("Character to replace:"), this);
    mCastListPopUpButton = new QComboBox(this);
    mNewNameTextFieldLabel = new QLabel(QStringLiteral("New name:"), this);
    mNewNameTextField = new QLineEdit(this);
    mWarningLabel = new QLabel(
        QStringLiteral("The character is renamed throughout the script, its notes, boards and lists. This cannot be "
                       "undone."),
        this);
    mWarningLabel->setWordWrap(true);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);
    LayOut({mCastListLabel, mCastListPopUpButton, mNewNameTextFieldLabel, mNewNameTextField, mWarningLabel},
           {mCancelButton, mOkButton});
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    // Filling takes the pop-up and the OK button by reference, so it has to wait until both exist.
    WindowDidLoad();
}

void SCReplaceCharacterDlgController::WindowDidLoad()
{
    SCCharacterPicker::FillCastPopUp(*mCastListPopUpButton, *mOkButton, mReplaceCharacterDlg.GetScript());
}

std::string SCReplaceCharacterDlgController::GetNewNameFromTextField() const
{
    return mNewNameTextField->text().toStdString();
}

std::string SCReplaceCharacterDlgController::GetNameToReplace() const
{
    // An empty pop-up has index -1, which gives an empty name.
    return mCastListPopUpButton->currentIndex() < 0 ? std::string() : mCastListPopUpButton->currentText().toStdString();
}

void SCReplaceCharacterDlgController::Ok()
{
    // Ok is public and can be called without the button, so the disabled state is checked again
    // here.
    if (!mOkButton->isEnabled())
        return;
    SVReplaceCharacterRun run(mReplaceCharacterDlg.GetScript());
    // Only kKeptOpen keeps the window up; every other outcome closes it with code 1.
    if (run.Rename(mReplaceCharacterDlg, GetNameToReplace(), GetNewNameFromTextField()) ==
        SVReplaceCharacterRun::Outcome::kKeptOpen)
        return;
    done(kReplaceConfirmed);
}

void SCReplaceCharacterDlgController::Cancel()
{
    done(kReplaceCancelled);
}
