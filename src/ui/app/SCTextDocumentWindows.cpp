#include "ui/app/SCTextDocumentWindows.h"

#include "model/app/SVLaunchSteps.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/support/SCExchangeExports.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCRTWindowController.h"
#include "ui/windows/SCSPWindow.h"

namespace {

// The writer's close of the window closes the document through the shared document controller.
std::unique_ptr<SCWindow> ClosingThroughDocument(std::unique_ptr<SCWindow> window, SCNSDocument& owner) {
    auto* documentWindow = dynamic_cast<SCDocumentWindow*>(window.get());
    auto* controller = documentWindow ? dynamic_cast<SCDocumentWindowController*>(documentWindow->GetController()) : nullptr;
    if (controller)
        controller->SetCloseRequest([&owner] {
            if (SCDocumentController* documents = SCDocumentController::GetShared())
                documents->CloseDocument(owner);
        });
    return window;
}

} // namespace

std::unique_ptr<SCWindow> SCTextDocumentWindows::MakeScriptWindow(SCSPDocument& document, SCNSDocument& owner) {
    return ClosingThroughDocument(SCSPWindow::MakeWindow(document), owner);
}

std::unique_ptr<SCWindow> SCTextDocumentWindows::MakeTextWindow(SCRTDocument& document, SCNSDocument& owner) {
    return ClosingThroughDocument(SCRTWindowController::MakeWindow(document), owner);
}

namespace sv::ui {

void InstallTextDocumentWindows() { SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>()); }

void AddTextWindowsStep(SVLaunchSteps& steps) {
    steps.InsertAfter(kStepExports, {kStepTextWindows, false, [] { InstallTextDocumentWindows(); }});
}

} // namespace sv::ui
