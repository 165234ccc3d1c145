/*
 * Lets the user pick one cast name and hands it back as a string. The factory's RunPicker builds
 * the window on its stack, runs it modally and reads StringValue only after an OK, so Cancel and
 * an empty cast both give an empty string. FillCastPopUp is static and takes its widgets as
 * arguments so that another window can use it too.
 */
#include "ui/dialogs/SCCharacterPicker.h"

#include "model/dialogs/SVReplaceCharacterRun.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

SCCharacterPicker::SCCharacterPicker(SVScript& script, QWidget* parent)
    : SCWindowController(parent), mCurrentScript(script)
{
    setModal(true);
    mCastListPopUpButton = new QComboBox(this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);
    LayOut({mCastListPopUpButton}, {cancel, mOkButton});
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    FillCastPopUp(*mCastListPopUpButton, *mOkButton, mCurrentScript);
}

// The names are added after whatever the pop-up already holds, so callers pass one that is still
// empty. The OK button is only ever switched off here, never on.
void SCCharacterPicker::FillCastPopUp(QComboBox& popUp, QPushButton& ok, SVScript& script)
{
    for (const std::string& name : SVReplaceCharacterRun::CastNames(script))
        popUp.addItem(QString::fromStdString(name));
    if (popUp.count() > 0)
        popUp.setCurrentIndex(0);
    else
        ok.setEnabled(false);
}

void SCCharacterPicker::SetTitle(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
}

bool SCCharacterPicker::Run()
{
    return RunModalKeepingFocus();
}

void SCCharacterPicker::Ok()
{
    // Ok can be called directly as well as by a click, so the button's state is tested again. With
    // an empty cast the window stays open and no name is kept.
    if (!mOkButton->isEnabled())
        return;
    // The name is kept before done ends the modal run, because RunPicker reads it as soon as Run
    // returns.
    mCharacterSelected = mCastListPopUpButton->currentText().toStdString();
    done(1);
}

void SCCharacterPicker::Cancel()
{
    done(0);
}

std::string SCCharacterPickerDlgFactory::RunPicker(SVScript& script, const std::string& title)
{
    SCCharacterPicker picker(script, QApplication::activeWindow());
    picker.SetTitle(title);
    const bool chosen = picker.Run();
    picker.close();
    return chosen ? picker.StringValue() : std::string();
}

void sv::ui::InstallCharacterPickerDlgFactory()
{
    SVCharacterPickerDlgFactory::SetCreator([] { return std::make_unique<SCCharacterPickerDlgFactory>(); });
    SVCharacterPickerDlgFactory::GetInstance(std::make_unique<SCCharacterPickerDlgFactory>());
}
