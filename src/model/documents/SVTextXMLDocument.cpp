/*
 * Saves, loads and appends a rich text document as a sequence of named steps. An order list gives
 * the names, SaveNode or LoadNode runs each one, and a keeper returns the XML cursor to its
 * starting node after every step. The orders, the step functions and the factories for text and
 * page layout are members a subclass can replace, while names unknown here are looked up in a
 * process-wide table of registered steps. Order matters: some steps use what an earlier one has
 * set up, such as the loaded text or the list of written pictures.
 */
#include "model/documents/SVTextXMLDocument.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/scriptxml/markup/SVXMLWriterMarkupNode.h"
#include "model/scriptxml/markup/SVXMLWritersNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "model/xml/nodes/SVXMLDocumentRefNode.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLImagesNode.h"
#include "model/xml/nodes/SVXMLPageLayoutNode.h"
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"
#include "model/xml/nodes/SVXMLTextStateNode.h"
#include "model/xml/nodes/SVXMLWatermarkingNode.h"
#include "model/xml/nodes/SVXMLWindowStateNode.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "model/xml/paragraphs/SVXMLUserDataNode.h"
#include "model/xml/paragraphs/SVXMLWrittenPictureIds.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Built on first use, so steps can be registered from the static initialisers of other source
// files whatever order those run in.
std::map<std::string, SVTextXMLNodeSteps::Entry>& TextXMLNodeStepTable() {
    static std::map<std::string, SVTextXMLNodeSteps::Entry> table;
    return table;
}

// Puts the cursor back on the node it was on, also when a step throws.
class TextXMLCursorKeeper {
public:
    // Each step may move the cursor down into its element. Without the way back, the next step
    // would look for its node from the wrong place.
    explicit TextXMLCursorKeeper(SVXML& xml) : mXML(xml), mNode(xml.GetCurrentNode()) {}
    ~TextXMLCursorKeeper() { mXML.SetCurrentNode(mNode); }
    TextXMLCursorKeeper(const TextXMLCursorKeeper&) = delete;
    TextXMLCursorKeeper& operator=(const TextXMLCursorKeeper&) = delete;

private:
    SVXML& mXML;
    SVXMLNodeHandle mNode;
};

} // namespace

// A second registration for the same name replaces both steps of the first, so registering a read
// and a write step in separate calls would lose the earlier one. Either step may be empty.
void SVTextXMLNodeSteps::Register(const std::string& node, Step read, Step write) {
    TextXMLNodeStepTable()[node] = Entry{std::move(read), std::move(write)};
}

// The pointer refers into the map and stays valid when other names are registered later, since map
// entries do not move.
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
    // Fails with an exception both for a document that is no galley document and for one without a
    // text, so callers can use the reference unchecked.
    SVGalleyDocument* document = GetGalleyDocument();
    if (!document || !document->GetMultiPageText())
        throw SVException("The XML document has no text document.", 0);
    return *document->GetMultiPageText();
}

const std::vector<std::string>& SVTextXMLDocument::GetSaveOrder() const {
    // "ImagesWritten" has to precede "Content" and "Images" has to follow it: the first clears the
    // list of picture ids, the paragraphs fill it, the last stores those pictures.
    static const std::vector<std::string> order = {
        "DocumentRef",      "ImagesWritten", "Content",          "Watermarking", "HeaderAndFooter",
        "SpellCheckIgnoreLists", "PageLayout", "WindowState",    "TextState",    "UserDocumentData",
        "Writers",          "WriterMarkup",  "Images"};
    return order;
}

const std::vector<std::string>& SVTextXMLDocument::GetLoadOrder() const {
    // Layout, headers, markup and writers come before the text. The spelling lists come after it
    // because they are read against the text's size, and the tracking state is applied once the
    // paragraphs are in.
    static const std::vector<std::string> order = {
        "DocumentRef",  "PageLayout",            "HeaderAndFooter", "WriterMarkup", "Writers",
        "Content",      "Watermarking",          "SpellCheckIgnoreLists", "WindowState", "TextState",
        "UserDocumentData", "WriterMarkupTracking", "Images"};
    return order;
}

const std::vector<std::string>& SVTextXMLDocument::GetAppendOrder() const {
    // Only the text and its document reference are taken from the appended file; layout, headers
    // and window settings of the receiving document stay as they are.
    static const std::vector<std::string> order = {"DocumentRef", "Content"};
    return order;
}

void SVTextXMLDocument::SaveDocument() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Both notifications are posted before the first node is written. Only this one names a
    // sender, which a subclass chooses through GetSaveSender.
    centre.PostNotification(kDocumentIsBeingSaved, GetSaveSender());
    centre.PostNotification(kDocumentWillSave);
    SaveAll();
}

std::size_t SVTextXMLDocument::GetSizeHint() const {
    if (!GetGalleyDocument())
        return 0;
    // A base of 65,536 plus three per unit of text size: a size of 10,000 gives 95,536. A negative
    // size is raised to 0 first, as the unsigned cast would otherwise turn it into a huge number.
    return 64 * 1024 + 3 * static_cast<std::size_t>(std::max(GetMainText().GetTextSize(), 0));
}

void SVTextXMLDocument::LoadDocument() {
    LoadAll();
}

void SVTextXMLDocument::AppendContent() {
    if (!GetDocument())
        throw SVException("The XML document has no document to append to.", 0);
    // The paragraphs go in at the end as into an empty text: no edit is recorded one by one.
    mAppendingContent = true;
    // Set up right after the flag, so a throwing step cannot leave it on and make a later full
    // load treat its text as appended.
    const SVScopeGuard appended([this] { mAppendingContent = false; });
    for (const std::string& node : GetAppendOrder()) {
        TextXMLCursorKeeper keeper(GetXML());
        LoadNode(node);
    }
}

void SVTextXMLDocument::SaveAll() {
    for (const std::string& node : GetSaveOrder()) {
        TextXMLCursorKeeper keeper(GetXML());
        // The result is ignored: a name without a write step is skipped and the save goes on.
        SaveNode(node);
    }
}

void SVTextXMLDocument::LoadAll() {
    for (const std::string& node : GetLoadOrder()) {
        TextXMLCursorKeeper keeper(GetXML());
        LoadNode(node);
    }
}

std::unique_ptr<SVXMLText> SVTextXMLDocument::CreateXMLText() {
    return std::make_unique<SVXMLText>(GetXML(), GetMainText(), nullptr);
}

std::unique_ptr<SVXMLPageLayoutNode> SVTextXMLDocument::CreatePageLayoutNode() {
    return std::make_unique<SVXMLTextPageLayoutNode>(GetXML(), GetMainText());
}

// Does nothing when the document's user data is missing or of another kind. Otherwise it reads
// every "UserDocumentData" sibling in turn, and the keeper undoes the cursor moves on each way
// out.
void SVTextXMLDocument::ReadUserData(SVXMLText& text) {
    auto* collection = dynamic_cast<SVXMLUserDataCollection*>(GetDocument()->GetUserData().get());
    if (!collection)
        return;
    SVXML& xml = GetXML();
    TextXMLCursorKeeper keeper(xml);
    if (!xml.MoveToChild("UserDocumentData"))
        return;
    do {
        SVXMLUserDataNodeReader reader(text, xml, *collection, "UserDocumentData");
        reader.ReadNode();
    } while (xml.MoveToNextSibling("UserDocumentData"));
}

bool SVTextXMLDocument::SaveNode(const std::string& node) {
    SVXML& xml = GetXML();
    if (node == "DocumentRef") {
        SVXMLDocumentRefNode::Writer(xml, *GetDocument()).Write();
        return true;
    }
    if (node == "Content") {
        // Goes through the factory, so a subclass changes how paragraphs are written by overriding
        // CreateXMLText alone; the same holds for the page layout.
        CreateXMLText()->Write("Content", {});
        return true;
    }
    if (node == "PageLayout") {
        CreatePageLayoutNode()->Write();
        return true;
    }
    if (node == "WindowState") {
        SVXMLWindowStateNode(xml, *GetDocument()).Write();
        return true;
    }
    if (node == "TextState") {
        SVXMLTextStateNode(xml, GetMainText()).Write();
        return true;
    }
    if (node == "ImagesWritten") {
        // The pictures the paragraphs write from here on are the ones "Images" stores.
        sv::xml::ClearWrittenPictureIds();
        return true;
    }
    if (node == "Images") {
        SVXMLImagesNode(xml, *GetDocument()).Write();
        return true;
    }
    if (node == "SpellCheckIgnoreLists") {
        SVXMLSpellCheckIgnoreListsNode(xml, GetMainText().GetSpellCheckDocData()).Write();
        return true;
    }
    if (node == "HeaderAndFooter") {
        SVXMLHeaderAndFooterNode(xml, GetMainText().GetHeaderMgr()).Write();
        return true;
    }
    if (node == "Watermarking") {
        // A text without watermark settings writes no element, and the step still counts as done.
        if (SVWatermarkSettings* watermark = GetMainText().GetWatermarkSettings())
            SVXMLWatermarkingNode(xml, *watermark).Write();
        return true;
    }
    if (node == "UserDocumentData") {
        if (auto* collection = dynamic_cast<SVXMLUserDataCollection*>(GetDocument()->GetUserData().get()))
            SVXMLUserDataNodeWriter::Write(xml, *collection);
        return true;
    }
    // A rich text keeps no markup table: its writers node is always empty and its markup node
    // holds the tracking state only.
    if (node == "Writers") {
        SVXMLWritersNode(xml, *GetDocument(), nullptr).Write();
        return true;
    }
    if (node == "WriterMarkup") {
        SVXMLWriterMarkupNode(xml, *GetDocument(), nullptr).Write();
        return true;
    }
    // Asked only after the names above, so a registered step cannot replace a built-in one here.
    // An entry that has just a read step yields false on a save.
    const SVTextXMLNodeSteps::Entry* entry = SVTextXMLNodeSteps::Find(node);
    if (!entry || !entry->write)
        return false;
    entry->write(*this);
    return true;
}

bool SVTextXMLDocument::LoadNode(const std::string& node) {
    SVXML& xml = GetXML();
    if (node == "DocumentRef") {
        SVXMLDocumentRefNode::Reader(xml, *GetDocument()).Read();
        return true;
    }
    if (node == "Content") {
        const std::unique_ptr<SVXMLText> text = CreateXMLText();
        // True only while AppendContent runs; a normal load passes false.
        text->SetAppendingToText(mAppendingContent);
        text->ReadChild("Content");
        return true;
    }
    if (node == "PageLayout") {
        CreatePageLayoutNode()->Read();
        return true;
    }
    if (node == "WindowState") {
        // Presence is looked up before the read and returned as the result. The node's Read runs
        // even when the element is absent, but the step then reports false.
        const bool present = SVXMLReadNode(xml, "WindowState").Exists();
        SVXMLWindowStateNode(xml, *GetDocument()).Read();
        return present;
    }
    if (node == "TextState") {
        SVXMLTextStateNode(xml, GetMainText()).Read();
        return true;
    }
    if (node == "SpellCheckIgnoreLists") {
        SVMultiPageText& text = GetMainText();
        // The size passed is that of the text at this moment, so this step must run after
        // "Content"; earlier it would be given the size of a text not yet loaded.
        SVXMLSpellCheckIgnoreListsNode(xml, text.GetSpellCheckDocData()).Read(text.GetTextSize());
        return true;
    }
    if (node == "HeaderAndFooter") {
        SVXMLHeaderAndFooterNode(xml, GetMainText().GetHeaderMgr()).Read();
        return true;
    }
    if (node == "Watermarking") {
        if (SVWatermarkSettings* watermark = GetMainText().GetWatermarkSettings())
            SVXMLWatermarkingNode(xml, *watermark).Read();
        return true;
    }
    if (node == "UserDocumentData") {
        // The XML text is created only to give the user data reader its context; no paragraphs are
        // read through it here.
        ReadUserData(*CreateXMLText());
        return true;
    }
    if (node == "Images") {
        SVXMLImagesNode(xml, *GetDocument()).Read();
        return true;
    }
    if (node == "WriterMarkup") {
        // The one element "WriterMarkup" is read in two steps: its markups here, before the text,
        // and its state under "WriterMarkupTracking", after it. The save side writes both in a
        // single step.
        SVXMLWriterMarkupNode(xml, *GetDocument(), nullptr).ReadMarkups();
        return true;
    }
    if (node == "Writers") {
        SVXMLWritersNode(xml, *GetDocument(), nullptr).Read();
        return true;
    }
    if (node == "WriterMarkupTracking") {
        SVXMLWriterMarkupNode(xml, *GetDocument(), nullptr).ReadState();
        return true;
    }
    const SVTextXMLNodeSteps::Entry* entry = SVTextXMLNodeSteps::Find(node);
    if (!entry || !entry->read)
        return false;
    entry->read(*this);
    return true;
}
