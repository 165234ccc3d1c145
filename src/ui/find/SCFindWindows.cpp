#include "ui/find/SCFindWindows.h"

#include "ui/find/SCFormatAsstController.h"
#include "ui/printing/SCPreScanDialog.h"

#include <memory>

namespace sv::ui {

void InstallFormatAssistantPanel() {
    auto* factory = dynamic_cast<SCFormatAssistantFactory*>(SVFormatAssistantFactory::GetInstance().get());
    if (!factory)
        return;
    // The panel lives as long as the factory that shows it.
    factory->SetPanelShower([panel = std::shared_ptr<SCFormatAsstController>()]() mutable {
        if (!panel)
            panel = std::make_shared<SCFormatAsstController>();
        panel->Show();
    });
}

} // namespace sv::ui
