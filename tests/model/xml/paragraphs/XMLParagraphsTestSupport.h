/*
 * Helpers that create, parse and normalise XML trees for the paragraph tests, with ParseTree
 * answering null for text that does not parse.
 */
#pragma once

#include "../XMLTestText.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include <memory>
#include <regex>
#include <string>

namespace xmlparagraphstest {

inline std::unique_ptr<SVXML> NewTree(const char* root = "Root")
{
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument(root);
    return xml;
}

inline std::unique_ptr<SVXML> ParseTree(const std::string& text)
{
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    if (!ParseXMLText(*xml, text))
        return nullptr;
    return xml;
}

// Every UUID text replaced by one placeholder: random identifiers differ from save to save.
inline std::string WithoutUUIDs(const std::string& text)
{
    // Only lower-case hexadecimal digits match, so an upper-case identifier stays in the text.
    // Being static, the pattern is compiled once.
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_replace(text, uuid, "UUID");
}

} // namespace xmlparagraphstest
