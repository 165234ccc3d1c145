#pragma once

class SVLaunchSteps;

namespace sv::ui {
// The launch step of the interactive program that installs the report factory with windows,
// right after the text windows: the report dialogs open on the script windows and the reports
// are written into new untitled documents of the shared document controller, shown in their
// windows.
inline constexpr char kStepReportDialogs[] = "report dialogs";
void InstallReportDialogs();
void AddReportDialogsStep(SVLaunchSteps& steps);
} // namespace sv::ui
