/*
 * Puts two windows within the model's reach: a format assistant panel made on the first request to
 * show it, and a find dialog handed to a holder. The holder outlives the dialog, since releasing
 * the window empties the holder and leaves it in place for another install.
 */
#include "ui/find/SCFindWindows.h"

#include "model/app/SVLaunchSteps.h"
#include "model/find/SVFindDialogHolder.h"
#include "ui/find/SCFindDialog.h"
#include "ui/find/SCFormatAsstController.h"
#include "ui/printing/SCPreScanDialog.h"

#include <memory>

namespace sv::ui {

void InstallFormatAssistantPanel() {
    auto factory = std::make_unique<SCFormatAssistantFactory>();
    // The panel lives as long as the factory that shows it.
    factory->SetPanelShower([panel = std::shared_ptr<SCFormatAsstController>()]() mutable {
        // The captured pointer starts null, so the first call makes the panel and later calls show
        // that same one; storing it is why the lambda is mutable.
        if (!panel)
            panel = std::make_shared<SCFormatAsstController>();
        panel->Show();
    });
    SVFormatAssistantFactory::GetInstance(std::move(factory));
}

void InstallFindWindow() {
    SVFindDialogHolder::Holder& holder = SVFindDialogHolder::GetInstance();
    if (!holder)
        SVFindDialogHolder::GetInstance(std::make_unique<SVFindDialogHolder>());
    SVFindDialogHolder::GetInstance()->Set(std::make_unique<SCFindDialog>());
}

void AddFindWindowStep(SVLaunchSteps& steps, const std::string& after) {
    steps.InsertAfter(after, {kStepFindWindow, false, [] { InstallFindWindow(); }});
}

void ReleaseFindWindow() {
    if (SVFindDialogHolder* holder = SVFindDialogHolder::GetExisting())
        holder->Set(nullptr);
}

} // namespace sv::ui
