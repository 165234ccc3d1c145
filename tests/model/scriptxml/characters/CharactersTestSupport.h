#pragma once

#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace characterstest {

// A script document owned by a recording platform document, loaded from XML text and saved to it.
struct CharactersDocument {
    CharactersDocument() : platform(std::make_unique<SVSPDocument>()) {}
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVScript& Script() const { return *Document().GetScript(); }
    void Load(const std::string& text) const
    {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "characters");
    }
    void LoadFixture(const std::string& name) const { Load(ReadDocumentBytes(DocumentFixturePath(name))); }
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    // The engine runs before the document is made.
    struct EngineStarted {
        EngineStarted() { GalleyEngineTestStartUp::Ensure(); }
    } started;
    SVFakePlatformDocument platform;
};

// The saved bytes with the save time set aside.
inline std::string WithoutSaveTime(const std::string& text)
{
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(text, time, "DateTime=\"T\"");
}

// The part of the saved text from the first start tag of the name (with atRoot, of a child of the
// root) to its end tag, or the empty element.
inline std::string Element(const std::string& saved, const std::string& name, bool atRoot = false)
{
    const std::string open = (atRoot ? "\n  <" : "<") + name;
    std::size_t start = saved.find(open);
    // A longer name beginning with this one is another element.
    while (start != std::string::npos && std::string(" />").find(saved[start + open.size()]) == std::string::npos)
        start = saved.find(open, start + 1);
    if (start == std::string::npos)
        return {};
    if (atRoot)
        start += 3;
    const std::size_t empty = saved.find("/>", start);
    const std::size_t close = saved.find("</" + name + ">", start);
    const std::size_t tagEnd = saved.find('>', start);
    if (empty != std::string::npos && empty + 1 == tagEnd)
        return saved.substr(start, empty + 2 - start);
    return close == std::string::npos ? std::string() : saved.substr(start, close + name.size() + 3 - start);
}

} // namespace characterstest
