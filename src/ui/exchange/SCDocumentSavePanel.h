#pragma once

#include "platform/documents/SCSavePanelChoice.h"

#include <optional>
#include <string>
#include <vector>

class SCNSDocument;

namespace sv::ui {
// The document controller's save panel (install it with SCDocumentController::SetSavePanel): a
// save panel proposing the name, with one name filter per type the document can be written as,
// the chosen type's extension added to a name without it, and the question before an existing
// file is replaced. Answers the chosen path with the type of the chosen filter (types of one
// extension stay apart); nothing when cancelled.
std::optional<SCSavePanelChoice> RunDocumentSavePanel(SCNSDocument& document, const std::string& proposedName,
                                                      const std::vector<std::string>& types);

// The panel's label of a type: the description its save-as format shows, the type itself for one
// it does not know.
std::string SavePanelTypeLabel(const std::string& type);
} // namespace sv::ui
