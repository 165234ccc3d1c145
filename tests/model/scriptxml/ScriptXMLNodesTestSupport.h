#pragma once

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace scriptxmltest {

// The fragment as the children of a script document's root of that version; the cursor is on
// the root.
inline std::unique_ptr<SVXML> ReadSnippet(const std::string& version, const std::string& fragment) {
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    const std::string text =
        "<Scrivora DocumentType=\"Script\" Version=\"" + version + "\">" + fragment + "</Scrivora>";
    EXPECT_TRUE(xml->ParseText(text)) << text;
    xml->SetCurrentNode(xml->GetRootNode());
    return xml;
}

// Writes into a fresh version-6 script root, serialises, and parses the bytes again: the tree a
// reader of the saved file sees, with the cursor on the root. `saved` learns the bytes.
inline std::unique_ptr<SVXML> RoundTrip(const std::function<void(SVXML&)>& write, std::string* saved = nullptr) {
    auto xml = SVXMLFactory::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    xml->SetAttribute("DocumentType", "Script");
    xml->SetAttribute("Version", "6");
    write(*xml);
    EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode()) << "a writer left the cursor elsewhere";
    const std::string bytes = xml->WriteToString();
    if (saved)
        *saved = bytes;
    auto read = SVXMLFactory::GetInstance()->CreateXML();
    EXPECT_TRUE(read->ParseText(bytes)) << bytes;
    read->SetCurrentNode(read->GetRootNode());
    return read;
}

} // namespace scriptxmltest
