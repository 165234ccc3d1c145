#pragma once

// The launch's find windows: the Format Assistant panel, made when it is first asked for and
// shown through the platform's Format Assistant factory, which this installs (after the print
// dialogs, whose factory lacks the panel).
namespace sv::ui {

void InstallFormatAssistantPanel();

} // namespace sv::ui
