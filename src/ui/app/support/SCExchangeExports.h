#pragma once

// The exports' launch step, which also runs for conversions: the documents' export formats and
// the clipboard's rich text (sv::exchange::InstallExports), the imports' typing-font detector and
// plain text pasted as script (sv::exchange::InstallImports), the clipboard's RTF read as a script
// scrap or as plain text (sv::exchange::InstallRichTextConversions), and every type of the export-object
// factory registered in SCExportRegistry for the platform documents' memory road.
namespace sv::ui {

inline constexpr char kStepExports[] = "exports";

void InstallExchangeExports();

} // namespace sv::ui
