#include "ui/app/SCTextDocumentWindows.h"

#include "model/app/SVLaunchSteps.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/SCExchangeExports.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCRTDocument.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCRTWindowController.h"

std::unique_ptr<SCWindow> SCTextDocumentWindows::MakeTextWindow(SCRTDocument& document, SCNSDocument& owner) {
    std::unique_ptr<SCWindow> window = SCRTWindowController::MakeWindow(document);
    auto* documentWindow = dynamic_cast<SCDocumentWindow*>(window.get());
    auto* controller = documentWindow ? dynamic_cast<SCDocumentWindowController*>(documentWindow->GetController()) : nullptr;
    if (controller)
        controller->SetCloseRequest([&owner] {
            if (SCDocumentController* documents = SCDocumentController::GetShared())
                documents->CloseDocument(owner);
        });
    return window;
}

namespace sv::ui {

void InstallTextDocumentWindows() { SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>()); }

void AddTextWindowsStep(SVLaunchSteps& steps) {
    steps.InsertAfter(kStepExports, {kStepTextWindows, false, [] { InstallTextDocumentWindows(); }});
}

} // namespace sv::ui
