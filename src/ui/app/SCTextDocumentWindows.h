#pragma once

#include "ui/app/SCDocumentWindows.h"

// The window form of script and rich-text documents: a document with a document object gets its
// window controller, its Qt window and its window object (a script's with its split view, a
// rich-text document's with the one text view); the writer's close of the window closes the
// document through the shared document controller (which asks about unsaved changes).
class SCTextDocumentWindows : public SCDocumentWindows {
public:
    std::unique_ptr<SCWindow> MakeScriptWindow(SCSPDocument& document, SCNSDocument& owner) override;
    std::unique_ptr<SCWindow> MakeTextWindow(SCRTDocument& document, SCNSDocument& owner) override;
};

class SVLaunchSteps;

namespace sv::ui {
// The launch step of the interactive program that installs the form, right after the exports.
// The interactive entry adds it to the application's launch steps: the conversion's program must
// not link the widgets that the windows are made of, so nothing that a conversion reaches names
// the step.
inline constexpr char kStepTextWindows[] = "text windows";
void InstallTextDocumentWindows();
void AddTextWindowsStep(SVLaunchSteps& steps);
} // namespace sv::ui
