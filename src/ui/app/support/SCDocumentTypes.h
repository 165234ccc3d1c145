#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The document types the application declares, in code (what an application bundle's document
// types list would hold): each with its role ("Editor", "Viewer" or "None" for types only
// written), its file-name extensions and its four-character type codes.
namespace sv::ui {

struct SCDocumentType {
    std::string name;
    std::string role;
    std::vector<std::string> extensions;
    std::vector<std::string> osTypes;
};

const std::vector<SCDocumentType>& GetDocumentTypeTable();

// Each extension, with a leading ".", of every type whose role is "Viewer" or "Editor", in the
// order of the types and of their extensions.
std::vector<std::string> GetDocumentExtensions(const std::vector<SCDocumentType>& types = GetDocumentTypeTable());
// The four-character codes of every type, in order, as 32-bit codes (first character highest).
std::vector<std::uint32_t> GetDocumentOSTypes(const std::vector<SCDocumentType>& types = GetDocumentTypeTable());

} // namespace sv::ui
