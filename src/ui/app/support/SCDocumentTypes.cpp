#include "ui/app/support/SCDocumentTypes.h"

namespace sv::ui {

const std::vector<SCDocumentType>& GetDocumentTypeTable() {
    static const std::vector<SCDocumentType> types = {
        {"Scrivora Script", "Editor", {"svx"}, {}},
        {"Scrivora Template", "Editor", {"svxt"}, {}},
        {"Scrivora Legacy Script", "Viewer", {"svr"}, {"SVpG"}},
        {"Scrivora Legacy Template", "Viewer", {"svt"}, {"sVpG"}},
        {"Converted Script", "Viewer", {"fcf"}, {"FCF2"}},
        {"Rich Text", "Viewer", {"rtf"}, {"RTF "}},
        {"Plain Text", "Viewer", {"txt"}, {"TEXT"}},
        {"PDF Script", "Viewer", {"pdf"}, {"PDF "}},
        {"Web Page", "None", {"html"}, {"MSIE"}},
    };
    return types;
}

std::vector<std::string> GetDocumentExtensions(const std::vector<SCDocumentType>& types) {
    std::vector<std::string> extensions;
    for (const SCDocumentType& type : types) {
        if (type.role != "Viewer" && type.role != "Editor")
            continue;
        for (const std::string& extension : type.extensions)
            extensions.push_back("." + extension);
    }
    return extensions;
}

std::vector<std::uint32_t> GetDocumentOSTypes(const std::vector<SCDocumentType>& types) {
    std::vector<std::uint32_t> codes;
    for (const SCDocumentType& type : types) {
        for (const std::string& text : type.osTypes) {
            std::uint32_t code = 0;
            for (std::size_t i = 0; i < 4; ++i)
                code = (code << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0x20u);
            codes.push_back(code);
        }
    }
    return codes;
}

} // namespace sv::ui
