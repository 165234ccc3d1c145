#pragma once

#include <string>
#include <vector>

class QWidget;

namespace sv::ui {

// The name filter of the open panel: the documents with the extensions (each with its leading
// "."), as "Scrivora Documents (*.svx *.svr …)".
std::string OpenPanelFilter(const std::vector<std::string>& extensions);

// The open panel: a file dialog over the window, modal through the modal presenter, in which the
// writer picks one or more existing files with the extensions (folders are entered, never
// chosen). The chosen files' paths in the panel's order; none when it was cancelled.
std::vector<std::string> RunOpenPanel(QWidget* parent, const std::vector<std::string>& extensions);

} // namespace sv::ui
