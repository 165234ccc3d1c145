#include "ui/find/SCFindWindows.h"

#include "ui/find/SCFormatAsstController.h"
#include "ui/printing/SCPreScanDialog.h"

#include <memory>

namespace sv::ui {

void InstallFormatAssistantPanel() {
    auto factory = std::make_unique<SCFormatAssistantFactory>();
    // The panel lives as long as the factory that shows it.
    factory->SetPanelShower([panel = std::shared_ptr<SCFormatAsstController>()]() mutable {
        if (!panel)
            panel = std::make_shared<SCFormatAsstController>();
        panel->Show();
    });
    SVFormatAssistantFactory::GetInstance(std::move(factory));
}

} // namespace sv::ui
