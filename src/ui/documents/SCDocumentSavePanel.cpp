/*
 * Ask runs a panel on the stack and returns the path that the Save override stored while the panel
 * ran; no document is written here.
 */
#include "ui/documents/SCDocumentSavePanel.h"

#include "core/files/SVFileSpec.h"
#include "platform/documents/SCNSDocument.h"

namespace {

// Only the first type counts. An empty list, or a first type without an extension, falls back to
// the native type's extension, so the panel still has one to offer.
std::string SavedExtension(const std::vector<std::string>& types) {
    const std::string extension = types.empty() ? std::string() : SCNSDocument::ExtensionForType(types.front());
    return extension.empty() ? SCNSDocument::ExtensionForType(SCNSDocument::kNativeType) : extension;
}

} // namespace

SCDocumentSavePanel::SCDocumentSavePanel(const std::string& proposedName, const std::vector<std::string>& types)
    : SCSaveAsDialogBase(nullptr, {kNativeDescription}, {SavedExtension(types)}, kTitle, proposedName) {}

std::optional<std::string> SCDocumentSavePanel::Ask(SCNSDocument&, const std::string& proposedName,
                                                    const std::vector<std::string>& types) {
    SCDocumentSavePanel panel(proposedName, types);
    // Flag 1: the panel only chooses the place; no document text is touched before the save.
    if (panel.Run(1) == 0)
        return std::nullopt;
    return panel.GetChosenPath();
}

void SCDocumentSavePanel::Save(const SVFileSpec& destination) { mChosen = destination.GetPath(); }
