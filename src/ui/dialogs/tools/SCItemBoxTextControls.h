#pragma once

namespace sv::ui {

// Gives the board's item boxes their one-line controls: the bound text field for an editable
// label, its read-only form for a static one. The interactive launch installs it.
void InstallItemBoxTextControls();

} // namespace sv::ui
