#pragma once

#include <optional>
#include <string>

class SVDocument;

// The exports' place in the program, set up by a launch step that also runs for conversions.
namespace sv::exchange {

// Fills the export slots of the documents' format lists (SVSaveAsFormatMakers) and the
// clipboard's rich text of copied text (SVClipboardConversions::scrapToRichText). Running it
// again changes nothing.
void InstallExports();

// The document exported as the type into memory, named as given (the memory road of the
// platform documents); nothing when the export fails.
std::optional<std::string> ExportToMemory(const std::string& type, SVDocument& document, const std::string& name);

} // namespace sv::exchange
