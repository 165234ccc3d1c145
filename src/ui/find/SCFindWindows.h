#pragma once

#include <string>

class SVLaunchSteps;

// The launch's find windows: the Format Assistant panel, made when it is first asked for and
// shown through the platform's Format Assistant factory, which this installs (after the print
// dialogs, whose factory lacks the panel), and the application's one find window.
namespace sv::ui {

void InstallFormatAssistantPanel();

inline constexpr char kStepFindWindow[] = "find window";
// Makes the find window ("Find", hidden until a command shows it) and gives it to the find
// window holder, whose earlier window goes.
void InstallFindWindow();
// The launch step that installs the find window, after the named step.
void AddFindWindowStep(SVLaunchSteps& steps, const std::string& after);
// The find window goes (before the Qt application does).
void ReleaseFindWindow();

} // namespace sv::ui
