#pragma once

#include "XMLTestText.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

// The two roads the node tests take: a fragment read under a document root of a given version,
// and a node written into a fresh document, saved as text, parsed and read back.
namespace xmlsnippets {

// The fragment wrapped in a script document root of the version, the cursor on the root.
inline std::unique_ptr<SVXML> ReadSnippet(int version, std::string_view fragment) {
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    const std::string text = "<Scrivora DocumentType=\"Script\" Version=\"" + std::to_string(version) + "\">" +
                             std::string(fragment) + "</Scrivora>";
    if (!ParseXMLText(*xml, text))
        return nullptr;
    xml->SetCurrentNode(xml->GetRootNode());
    return xml;
}

// Writes with the cursor on a fresh version-6 root, saves the tree as text, parses it again and
// reads it with the cursor on the root. Answers the saved text.
inline std::string RoundTrip(const std::function<void(SVXML&)>& write, const std::function<void(SVXML&)>& read) {
    auto out = SVXMLFactory::GetInstance()->CreateXML();
    out->NewDocument("Scrivora");
    out->SetAttribute("DocumentType", "Script");
    out->SetAttribute("Version", static_cast<std::int32_t>(6));
    write(*out);
    const std::string saved = WriteXMLText(*out);
    auto in = SVXMLFactory::GetInstance()->CreateXML();
    if (!ParseXMLText(*in, saved))
        return {};
    in->SetCurrentNode(in->GetRootNode());
    read(*in);
    return saved;
}

// The node written alone under a fresh root, as text: for comparing two writes.
inline std::string Written(const std::function<void(SVXML&)>& write) {
    return RoundTrip(write, [](SVXML&) {});
}

// Every UUID text replaced by one placeholder: new identifiers differ from write to write.
inline std::string NormalisedUUIDs(const std::string& text) {
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    return std::regex_replace(text, uuid, "UUID");
}

} // namespace xmlsnippets
