#pragma once

namespace sv::ui {

// Installs the page dialogs of the program: the watermark dialog's factory, the MORE and CONT'D
// dialog's factory and the adjust-locked-page chooser. Part of the interactive launch.
void InstallPageDialogs();

} // namespace sv::ui
