#pragma once

class SVLaunchSteps;

namespace sv::ui {
// The launch step of the interactive program that starts the writing statistics, right after the
// core's launch and before the session starts (whose "App Session Started" the manager records):
// "productivity.db" is opened and settled, the program's manager factory installed and the
// productivity manager made, with its activity filter on the application; the sprint dialog's
// factory is installed. A database that cannot be opened leaves the manager recording nothing.
inline constexpr char kStepProductivity[] = "productivity";
void StartProductivity();
void AddProductivityStep(SVLaunchSteps& steps);
// Drops the sprint controller, ends the manager (its session in progress first) and closes the
// database; the teardown calls it
// before the Qt application goes.
void StopProductivity();
} // namespace sv::ui
