/*
 * Runs the program's launch window from a single shared controller, which the sv::ui functions
 * create, hand out and destroy. User actions arrive from the view controller through its back
 * pointer; this code turns them into calls on the application, its document controller or the
 * recent list. Opening or creating a document is left to those objects, and only the outcome
 * decides whether the window goes away.
 */
#include "ui/app/recent/SCOnLaunchDialogController.h"

#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/recent/SCOnLaunchDialogViewController.h"
#include "ui/app/recent/SCRecentOpenedMgr.h"
#include "ui/documents/SCOpenPanel.h"

#include <QApplication>

namespace {

// A function-local static gives the three sv::ui functions one pointer to share. An object still
// held at exit would be destroyed during static destruction, which is too late for a Qt widget.
std::unique_ptr<SCOnLaunchDialogController>& SharedDialog()
{
    static std::unique_ptr<SCOnLaunchDialogController> dialog;
    return dialog;
}

} // namespace

// The window is built while mWindow is still unset, so its constructor may store the pointer to
// this controller but must not call through it.
SCOnLaunchDialogController::SCOnLaunchDialogController(SCScrivoraApp& app)
    : mApp(app), mWindow(std::make_unique<SCOnLaunchDialogViewController>(this))
{
}

SCOnLaunchDialogController::~SCOnLaunchDialogController()
{
    mWindow->close();
}

SCRecentOpenedMgr* SCOnLaunchDialogController::GetRecentScripts()
{
    // The cast yields null both when no source is registered and when the registered one is of
    // another type.
    return dynamic_cast<SCRecentOpenedMgr*>(SCRecentDocumentsSource::GetShared());
}

void SCOnLaunchDialogController::Show()
{
    if (!IsOnboardingWindowKey())
        mWindow->ShowLaunchWindow();
}

void SCOnLaunchDialogController::Close()
{
    mWindow->close();
}

bool SCOnLaunchDialogController::IsVisible() const
{
    return mWindow->isVisible() && mWindow->isActiveWindow();
}

void SCOnLaunchDialogController::StartNewScript()
{
    SVOnLaunchDialogController::StartNewScript();
    if (mApp.NewDocument())
        Close();
}

void SCOnLaunchDialogController::OpenRecentScript(int index)
{
    SCRecentOpenedMgr* recent = GetRecentScripts();
    if (!recent)
        return;
    if (const std::optional<std::string> path = recent->GetURL(index))
        recent->OpenRecent(*path);
}

bool SCOnLaunchDialogController::OpenAnotherScript()
{
    const std::vector<std::string> files = sv::ui::RunOpenPanel(nullptr, mApp.GetDocumentExtensions());
    if (files.empty())
        return false;
    mApp.GetDocumentController().OpenURLs(files);
    return true;
}

bool SCOnLaunchDialogController::IsOnboardingWindowKey() const
{
    const QWidget* active = QApplication::activeWindow();
    return active && active->objectName() == QLatin1String(kOnboardingWindowName);
}

void sv::ui::ShowOnLaunchDialog(SCScrivoraApp& app)
{
    std::unique_ptr<SCOnLaunchDialogController>& dialog = SharedDialog();
    // The app argument counts only when the controller is made; later calls reuse the one already
    // held.
    if (!dialog)
        dialog = std::make_unique<SCOnLaunchDialogController>(app);
    dialog->Show();
}

SCOnLaunchDialogController* sv::ui::GetOnLaunchDialog()
{
    return SharedDialog().get();
}

void sv::ui::ReleaseOnLaunchDialog()
{
    SharedDialog().reset();
}
