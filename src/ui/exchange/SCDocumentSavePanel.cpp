/*
 * Runs a save panel with one filter per offered type and maps the chosen filter's index back to a
 * type. Descriptions, extensions and types are kept in three lists in step, so that one index fits
 * all of them. The panel itself only stores a path.
 */
#include "ui/exchange/SCDocumentSavePanel.h"

#include "core/files/SVFileSpec.h"
#include "core/strings/SVStringLookup.h"
#include "platform/dialogs/SCSaveAsDialogBase.h"
#include "platform/documents/SCNSDocument.h"

#include <array>
#include <utility>

namespace {

struct TypeLabel {
    const char* type;
    int description; // the string of the format's description, as its save-as format shows it
};

// The size is written out and must match the rows: with fewer rows, the rest would hold a null
// type, which SavePanelTypeLabel cannot compare.
constexpr std::array<TypeLabel, 11> kTypeLabels = {{
    {SCNSDocument::kNativeType, 61590},
    {SCNSDocument::kTemplateType, 232},
    {"example.scrivora.fcf", 231},
    {SCNSDocument::kHTMLType, 225},
    {SCNSDocument::kRTFType, 226},
    {SCNSDocument::kPlainTextType, 223},
    {"example.scrivora.scheduling.sex", 234},
    {SCNSDocument::kLayoutTextType, 224},
    {"example.scrivora.asbe.txt", 230},
    {"example.scrivora.tabdelimited.txt", 61618},
    {SCNSDocument::kPDFType, 227},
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
        if (type != row.type)
            continue;
        // An empty resource text falls back to the type itself, so the filter still has a label.
        std::string label = GetStringResourceText(row.description);
        return label.empty() ? type : label;
    }
    return type;
}

std::optional<SCSavePanelChoice> sv::ui::RunDocumentSavePanel(SCNSDocument&, const std::string& proposedName,
                                                              const std::vector<std::string>& types) {
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    std::vector<std::string> offered;
    for (const std::string& type : types) {
        std::string extension = SCNSDocument::ExtensionForType(type);
        // A type without an extension is left out of all three lists at once. With types A, B, C
        // and no extension for B, filter 1 is C.
        if (extension.empty())
            continue;
        descriptions.push_back(SavePanelTypeLabel(type));
        extensions.push_back(std::move(extension));
        offered.push_back(type);
    }
    PlacePanel panel(nullptr, std::move(descriptions), std::move(extensions), std::string(), proposedName);
    // Flag 1: choosing the place leaves the document as it is.
    if (panel.Run(1) == 0 || !panel.chosen)
        return std::nullopt;
    // An index outside the offered types gives the path with an empty type instead of reading past
    // the list.
    const int format = panel.GetChosenFormat();
    return SCSavePanelChoice(*panel.chosen, format >= 0 && format < static_cast<int>(offered.size())
                                                ? offered[static_cast<std::size_t>(format)]
                                                : std::string());
}
