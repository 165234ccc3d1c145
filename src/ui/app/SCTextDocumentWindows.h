#pragma once

#include "ui/app/SCDocumentWindows.h"

class SCCommandRoad;

// The window form of script and rich-text documents: a document with a document object gets its
// window controller, its Qt window and its window object (a script's with its split view, a
// rich-text document's with the one text view); the writer's close of the window closes the
// document through the shared document controller (which asks about unsaved changes).
//
// Every window gets the document's command link after its controller (open, save, save as,
// close, revert, save as PDF, with the open panel over the application's document types). With
// a command road, every window also gets its menu bar over the road's shared actions, a script
// window its toolbar, and the focus-mode button of the status bar runs the shared Focus Mode
// action. The road outlives the windows made.
//
// A script's link also runs Title Page ("openTitlePage"): the script document shows its title
// page's editor, whose window gets the menu bar over the road and a toolbar of its own with the
// highlighter.
class SCTextDocumentWindows : public SCDocumentWindows {
public:
    explicit SCTextDocumentWindows(SCCommandRoad* road = nullptr) : mRoad(road) {}

    std::unique_ptr<SCWindow> MakeScriptWindow(SCSPDocument& document, SCNSDocument& owner) override;
    std::unique_ptr<SCWindow> MakeTextWindow(SCRTDocument& document, SCNSDocument& owner) override;
    void FurnishTitlePage(SCTitlePageDlg& titlePage) override;

    static constexpr char kOpenTitlePageAction[] = "openTitlePage";

private:
    std::unique_ptr<SCWindow> Furnish(std::unique_ptr<SCWindow> window, SCNSDocument& owner, bool forScript) const;

    SCCommandRoad* mRoad;
};

class SVLaunchSteps;

namespace sv::ui {
// The launch step of the interactive program that installs the form, right after the exports.
// The interactive entry adds it to the application's launch steps: the conversion's program must
// not link the widgets that the windows are made of, so nothing that a conversion reaches names
// the step.
inline constexpr char kStepTextWindows[] = "text windows";
void InstallTextDocumentWindows(SCCommandRoad* road = nullptr);
void AddTextWindowsStep(SVLaunchSteps& steps, SCCommandRoad* road = nullptr);
} // namespace sv::ui
