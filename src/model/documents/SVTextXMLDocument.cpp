#include "model/documents/SVTextXMLDocument.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/xml/SVXML.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, SVTextXMLNodeSteps::Entry>& TextXMLNodeStepTable() {
    static std::map<std::string, SVTextXMLNodeSteps::Entry> table;
    return table;
}

// Puts the cursor back on the node it was on, also when a step throws.
class TextXMLCursorKeeper {
public:
    explicit TextXMLCursorKeeper(SVXML& xml) : mXML(xml), mNode(xml.GetCurrentNode()) {}
    ~TextXMLCursorKeeper() { mXML.SetCurrentNode(mNode); }
    TextXMLCursorKeeper(const TextXMLCursorKeeper&) = delete;
    TextXMLCursorKeeper& operator=(const TextXMLCursorKeeper&) = delete;

private:
    SVXML& mXML;
    SVXMLNodeHandle mNode;
};

} // namespace

void SVTextXMLNodeSteps::Register(const std::string& node, Step read, Step write) {
    TextXMLNodeStepTable()[node] = Entry{std::move(read), std::move(write)};
}

const SVTextXMLNodeSteps::Entry* SVTextXMLNodeSteps::Find(const std::string& node) {
    const auto& table = TextXMLNodeStepTable();
    const auto found = table.find(node);
    return found == table.end() ? nullptr : &found->second;
}

SVTextXMLDocument::~SVTextXMLDocument() = default;

SVGalleyDocument* SVTextXMLDocument::GetGalleyDocument() const {
    return dynamic_cast<SVGalleyDocument*>(GetDocument());
}

SVMultiPageText& SVTextXMLDocument::GetMainText() const {
    SVGalleyDocument* document = GetGalleyDocument();
    if (!document || !document->GetMultiPageText())
        throw SVException("The XML document has no text document.", 0);
    return *document->GetMultiPageText();
}

const std::vector<std::string>& SVTextXMLDocument::GetSaveOrder() const {
    static const std::vector<std::string> order = {
        "DocumentRef",      "ImagesWritten", "Content",          "Watermarking", "HeaderAndFooter",
        "SpellCheckIgnoreLists", "PageLayout", "WindowState",    "TextState",    "UserDocumentData",
        "Writers",          "WriterMarkup",  "Images"};
    return order;
}

const std::vector<std::string>& SVTextXMLDocument::GetLoadOrder() const {
    static const std::vector<std::string> order = {
        "DocumentRef",  "PageLayout",            "HeaderAndFooter", "WriterMarkup", "Writers",
        "Content",      "Watermarking",          "SpellCheckIgnoreLists", "WindowState", "TextState",
        "UserDocumentData", "WriterMarkupTracking", "Images"};
    return order;
}

void SVTextXMLDocument::SaveDocument() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kDocumentIsBeingSaved);
    centre.PostNotification(kDocumentWillSave);
    SaveAll();
}

void SVTextXMLDocument::LoadDocument() {
    LoadAll();
}

void SVTextXMLDocument::SaveAll() {
    for (const std::string& node : GetSaveOrder()) {
        TextXMLCursorKeeper keeper(GetXML());
        SaveNode(node);
    }
}

void SVTextXMLDocument::LoadAll() {
    for (const std::string& node : GetLoadOrder()) {
        TextXMLCursorKeeper keeper(GetXML());
        LoadNode(node);
    }
}

bool SVTextXMLDocument::SaveNode(const std::string& node) {
    const SVTextXMLNodeSteps::Entry* entry = SVTextXMLNodeSteps::Find(node);
    if (!entry || !entry->write)
        return false;
    entry->write(*this);
    return true;
}

bool SVTextXMLDocument::LoadNode(const std::string& node) {
    const SVTextXMLNodeSteps::Entry* entry = SVTextXMLNodeSteps::Find(node);
    if (!entry || !entry->read)
        return false;
    entry->read(*this);
    return true;
}
