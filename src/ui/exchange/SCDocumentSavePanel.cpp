#include "ui/exchange/SCDocumentSavePanel.h"

#include "core/files/SVFileSpec.h"
#include "platform/dialogs/SCSaveAsDialogBase.h"
#include "platform/documents/SCNSDocument.h"

#include <array>
#include <utility>

namespace {

struct TypeLabel {
    const char* type;
    const char* label;
};

constexpr std::array<TypeLabel, 9> kTypeLabels = {{
    {SCNSDocument::kNativeType, "Scrivora Script"},
    {SCNSDocument::kTemplateType, "Scrivora Template"},
    {"example.scrivora.fcf", "File Converter"},
    {SCNSDocument::kHTMLType, "HTML"},
    {SCNSDocument::kRTFType, "Rich Text"},
    {SCNSDocument::kPlainTextType, "Text"},
    {"example.scrivora.scheduling.sex", "Scheduling"},
    {SCNSDocument::kLayoutTextType, "Text with Layout"},
    {"example.scrivora.tabdelimited.txt", "Tab-Delimited Text"},
}};

// A panel that only chooses the place: its save keeps the destination.
class PlacePanel : public SCSaveAsDialogBase {
public:
    using SCSaveAsDialogBase::SCSaveAsDialogBase;
    std::optional<std::string> chosen;

protected:
    void Save(const SVFileSpec& destination) override { chosen = destination.GetPath(); }
};

} // namespace

std::string sv::ui::SavePanelTypeLabel(const std::string& type) {
    for (const TypeLabel& row : kTypeLabels) {
        if (type == row.type)
            return row.label;
    }
    return type;
}

std::optional<std::string> sv::ui::RunDocumentSavePanel(SCNSDocument&, const std::string& proposedName,
                                                        const std::vector<std::string>& types) {
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    for (const std::string& type : types) {
        std::string extension = SCNSDocument::ExtensionForType(type);
        if (extension.empty())
            continue;
        descriptions.push_back(SavePanelTypeLabel(type));
        extensions.push_back(std::move(extension));
    }
    PlacePanel panel(nullptr, std::move(descriptions), std::move(extensions), std::string(), proposedName);
    // Flag 1: choosing the place leaves the document as it is.
    if (panel.Run(1) == 0)
        return std::nullopt;
    return panel.chosen;
}
