#include "ui/speech/panel/SCSpeechControlDialog.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "ui/speech/panel/SCSpeechControlDialogController.h"

namespace {

// The one panel of the process, or null.
SCSpeechControlDialog* gPanel = nullptr;

} // namespace

SCSpeechControlDialog::SCSpeechControlDialog()
{
    // Without a speech engine there is nothing to read with: the panel has no player, and its
    // reading controls stay disabled.
    if (SVTextToSpeechEngine::FindInstance())
        mPlayer = std::make_shared<SVTextToSpeechPlayer>();
    mController = std::make_unique<SCSpeechControlDialogController>(*this);
    SVNotificationCenter::GetInstance().AddObserver(this, SVTextToSpeechPlayer::kFinishedSpeaking);
}

SCSpeechControlDialog::~SCSpeechControlDialog()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    // Closing the window stops the reading.
    mController->close();
    mController->Detach();
    if (mController->IsRunningAction())
        mController.release()->deleteLater(); // the window's own action is still running
    else
        mController.reset();
    if (gPanel == this)
        gPanel = nullptr;
    mPlayer.reset();
}

void SCSpeechControlDialog::Show()
{
    if (!gPanel)
        gPanel = new SCSpeechControlDialog();
    SCSpeechControlDialogController& window = gPanel->GetController();
    window.show();
    window.raise();
    window.activateWindow();
}

void SCSpeechControlDialog::DestroyIfPresent()
{
    delete gPanel;
}

SCSpeechControlDialog* SCSpeechControlDialog::GetExisting()
{
    return gPanel;
}

void SCSpeechControlDialog::Notify(const SVNotification& notification)
{
    if (notification.GetName() == SVTextToSpeechPlayer::kFinishedSpeaking)
        mController->UpdateButtons();
}
