#pragma once

#include <string>
#include <vector>

// The PDF panels' one format, as a script-to-PDF export describes it: its description, and its
// extension ("pdf").
namespace sv::ui {
std::vector<std::string> PDFPanelDescriptions();
std::vector<std::string> PDFPanelExtensions();
} // namespace sv::ui
