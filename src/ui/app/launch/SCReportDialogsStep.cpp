/*
 * Registers a report factory whose callback makes a blank script or text document through the
 * shared document controller, and places that registration in the launch steps after the text
 * windows.
 */
#include "ui/app/launch/SCReportDialogsStep.h"

#include "model/app/SVLaunchSteps.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocument.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/reports/SCReportFactory.h"

#include <memory>

namespace sv::ui {

void InstallReportDialogs() {
    SVReportFactory::GetInstance(std::make_unique<SCReportFactory>([](bool script) -> SCNSDocument* {
        // Looked up at each call, not captured at launch; without a controller the factory gets
        // null instead of a document.
        SCDocumentController* controller = SCDocumentController::GetShared();
        if (!controller)
            return nullptr;
        return script ? SCScrivoraDocument::DocumentWithBlankScriptDoc(*controller, true)
                      : SCScrivoraDocument::DocumentWithBlankTextDoc(*controller, true);
    }));
}

void AddReportDialogsStep(SVLaunchSteps& steps) {
    steps.InsertAfter(kStepTextWindows, {kStepReportDialogs, false, [] { InstallReportDialogs(); }});
}

} // namespace sv::ui
