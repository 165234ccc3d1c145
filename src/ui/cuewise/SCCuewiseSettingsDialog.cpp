/*
 * Opens the settings dialog for a script window and keeps it alive through a shared pointer to
 * itself. Open sets that pointer before the controller begins, the controller reports the end
 * through Ended, and Ended clears the record of the open dialog and drops the pointer on a later
 * turn of the event loop.
 */
#include "ui/cuewise/SCCuewiseSettingsDialog.h"

#include "model/scripttext/SVSPText.h"
#include "ui/cuewise/SCCuewiseSettingsDialogController.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/SCSPWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace {

// The one dialog that is open.
SCCuewiseSettingsDialog* sOpenDialog = nullptr;

} // namespace

std::shared_ptr<SCCuewiseSettingsDialog> SCCuewiseSettingsDialog::Open(QWidget& window, SVSPText& text)
{
    if (sOpenDialog) {
        if (QDialog* shown = sOpenDialog->GetController().GetDialog())
            shown->raise();
        return sOpenDialog->mSelf;
    }
    auto dialog = std::make_shared<SCCuewiseSettingsDialog>(window, text);
    dialog->mSelf = dialog;
    dialog->mController->Begin();
    return dialog;
}

SCCuewiseSettingsDialog* SCCuewiseSettingsDialog::GetOpenDialog() { return sOpenDialog; }

SCCuewiseSettingsDialog::SCCuewiseSettingsDialog(QWidget& window, SVSPText& text)
    : SVCuewiseDialog(text), mWindow(&window),
      mController(std::make_unique<SCCuewiseSettingsDialogController>(*this, window))
{
    sOpenDialog = this;
}

SCCuewiseSettingsDialog::~SCCuewiseSettingsDialog()
{
    // The controller holds a reference to this object, so it goes while the object is still whole.
    mController.reset();
    if (sOpenDialog == this)
        sOpenDialog = nullptr;
}

void SCCuewiseSettingsDialog::Ended()
{
    if (sOpenDialog == this)
        sOpenDialog = nullptr;
    // Ended can come twice for one closing; the second time the pointer has moved away already.
    if (!mSelf)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [held = std::move(mSelf)] {});
}

void sv::ui::OpenCuewiseSettings(SCSPWindow& window)
{
    SVSPText* text = window.GetSPText();
    QWidget* shown = window.GetMainWindow();
    if (text && shown)
        SCCuewiseSettingsDialog::Open(*shown, *text);
}
