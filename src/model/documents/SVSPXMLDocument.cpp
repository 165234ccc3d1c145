/*
 * Saves and loads a script document as XML by walking fixed lists of root node names. SaveAll and
 * LoadAll take the names in order and pass each to SaveNode or LoadNode, which handle the script's
 * own nodes and hand the rest to the data nodes and then to the base class. The lists also contain
 * steps that are not nodes but work to be done at that point. The load order matters, because
 * later nodes rely on the elements, text and markups that earlier ones put in place. Root children
 * that nothing read are kept on the document and written back by the next save.
 */
#include "model/documents/SVSPXMLDocument.h"

#include "core/kernel/SVException.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/runs/SVAltManager.h"
#include "model/scriptxml/markup/SVXMLWriterMarkupNode.h"
#include "model/scriptxml/markup/SVXMLWritersNode.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLAltCollectionNode.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"
#include "model/scriptxml/settings/SVXMLElementNode.h"
#include "model/scriptxml/settings/SVXMLLockedPages.h"
#include "model/scriptxml/settings/SVXMLMoresAndContinuedsNode.h"
#include "model/scriptxml/settings/SVXMLOutlinesNode.h"
#include "model/scriptxml/settings/SVXMLSceneNumberOptionsNode.h"
#include "model/scriptxml/settings/SVXMLSPPageLayoutNode.h"
#include "model/scriptxml/settings/SVXMLTargetScriptLengthNode.h"
#include "model/scriptxml/tags/SVXMLTagDataNode.h"
#include "model/scriptxml/tags/SVXMLTaggerImportData.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/nodes/SVXMLImagesNode.h"
#include "model/xml/nodes/SVXMLTitlePageNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <utility>

namespace {

// Puts the cursor back on the node it was on, also when a step throws.
class SPXMLCursorKeeper {
public:
    // Remembers the node the cursor stands on now; the destructor returns to it. The tree must
    // outlive the keeper, which holds it by reference.
    explicit SPXMLCursorKeeper(SVXML& xml) : mXML(xml), mNode(xml.GetCurrentNode()) {}
    ~SPXMLCursorKeeper() { mXML.SetCurrentNode(mNode); }
    SPXMLCursorKeeper(const SPXMLCursorKeeper&) = delete;
    SPXMLCursorKeeper& operator=(const SPXMLCursorKeeper&) = delete;

private:
    SVXML& mXML;
    SVXMLNodeHandle mNode;
};

} // namespace

SVSPXMLDocument::~SVSPXMLDocument() = default;

// Names are written in this order. "Content" has to come before "WriterMarkup", because saving the
// paragraphs clears the script's markup table and fills it again. The list is built once, on the
// first call, and shared afterwards.
const std::vector<std::string>& SVSPXMLDocument::GetSaveOrder() const {
    static const std::vector<std::string> order = {"DocumentRef",
                                                   kImagesWrittenStep,
                                                   "Content",
                                                   "Watermarking",
                                                   "HeaderAndFooter",
                                                   "SpellCheckIgnoreLists",
                                                   "PageLayout",
                                                   "WindowState",
                                                   "TextState",
                                                   "UserDocumentData",
                                                   "ElementSettings",
                                                   "TitlePage",
                                                   "UnanchoredScriptNotes",
                                                   "Cuewise",
                                                   "MoresAndContinueds",
                                                   "LockedPages",
                                                   "Revisions",
                                                   "DeletedText",
                                                   "SplitState",
                                                   "Macros",
                                                   "Actors",
                                                   "Cast",
                                                   "SceneNumberOptions",
                                                   "CastList",
                                                   "CharacterHighlighting",
                                                   "ScriptNavigatorPreferences",
                                                   "AltCollection",
                                                   "TargetScriptLength",
                                                   "ListItems",
                                                   "DisplayBoards",
                                                   "Writers",
                                                   "WriterMarkup",
                                                   "TagData",
                                                   "Characters",
                                                   "ScriptNotes",
                                                   "Navigator",
                                                   "Images",
                                                   "Outlines"};
    return order;
}

// Here the order carries dependencies. "ElementSettings" precedes "Content", so paragraphs are
// read with the file's elements in place; "LockedPages" and "DeletedText" follow it, because they
// are read against the size of the text. "WriterMarkup" is read before the paragraphs but its
// state only in a later step, and "Outlines" waits until the after-load step is done.
const std::vector<std::string>& SVSPXMLDocument::GetLoadOrder() const {
    static const std::vector<std::string> order = {"DocumentRef",
                                                   "ElementSettings",
                                                   "ScriptNoteDefinitions",
                                                   "ListItems",
                                                   "DisplayBoards",
                                                   "PageLayout",
                                                   "HeaderAndFooter",
                                                   "WriterMarkup",
                                                   "Writers",
                                                   "Content",
                                                   "Watermarking",
                                                   "SpellCheckIgnoreLists",
                                                   "WindowState",
                                                   "TextState",
                                                   "UserDocumentData",
                                                   "TitlePage",
                                                   "UnanchoredScriptNotes",
                                                   "Cuewise",
                                                   "MoresAndContinueds",
                                                   "LockedPages",
                                                   "Revisions",
                                                   "DeletedText",
                                                   "Macros",
                                                   "Actors",
                                                   "Cast",
                                                   "SceneNumberOptions",
                                                   "CastList",
                                                   kAutoCastListStep,
                                                   "CharacterHighlighting",
                                                   "ScriptNavigatorPreferences",
                                                   "TagsNavigatorPreferences",
                                                   "AltCollection",
                                                   "TargetScriptLength",
                                                   kMarkupStateStep,
                                                   "TagData",
                                                   "Characters",
                                                   "ScriptNotes",
                                                   "Navigator",
                                                   "Images",
                                                   kAfterLoadStep,
                                                   "Outlines",
                                                   "SplitState"};
    return order;
}

// Appending takes far fewer nodes than loading, so the settings nodes of the appended file are not
// in the list.
const std::vector<std::string>& SVSPXMLDocument::GetAppendOrder() const {
    static const std::vector<std::string> order = {"DocumentRef", "Content", "Images"};
    return order;
}

SVSPDocument& SVSPXMLDocument::GetScriptDocument() const {
    // Every other accessor here goes through this check, which is why they can dereference the
    // script without testing it. It throws both when the document is of another type and when its
    // script has been taken away.
    auto* document = dynamic_cast<SVSPDocument*>(GetDocument());
    if (!document || !document->GetScript())
        throw SVException("The XML document has no script document.", 0);
    return *document;
}

SVScript& SVSPXMLDocument::GetScript() const {
    return *GetScriptDocument().GetScript();
}

SVSubject* SVSPXMLDocument::GetSaveSender() const { return &GetScript(); }

SVSPText& SVSPXMLDocument::GetScriptText() const {
    return *GetScript().GetText();
}

std::unique_ptr<SVXMLText> SVSPXMLDocument::CreateXMLText() {
    // Both the text and the script are passed by reference, so the object made here must not
    // outlive either. Saving "Content" and reading "Outlines" each make one of their own.
    SVScript& script = GetScript();
    return std::make_unique<SVSPXMLText>(GetXML(), *script.GetText(), script);
}

std::unique_ptr<SVXMLPageLayoutNode> SVSPXMLDocument::CreatePageLayoutNode() {
    return std::make_unique<SVXMLSPPageLayoutNode>(GetXML(), GetScriptText());
}

void SVSPXMLDocument::SaveAll() {
    // Fetched before the first node is written, so a document without a script throws while the
    // tree is still untouched.
    SVSPDocument& document = GetScriptDocument();
    for (const std::string& node : GetSaveOrder()) {
        // Each node starts from the same place in the tree, wherever the writer before it left the
        // cursor, and even if that writer threw.
        SPXMLCursorKeeper keeper(GetXML());
        SaveNode(node);
    }
    SVXML& xml = GetXML();
    // The kept nodes come after all the nodes written above, in the order in which the last read
    // found them. The cursor is back where it stood before the loop, so they are added at the same
    // level.
    for (const std::shared_ptr<SVXML>& kept : document.GetKeptRootNodes()) {
        // The copy is the first element under the kept tree's document element.
        kept->SetCurrentNode(kept->GetRootNode());
        // Other kinds of node, such as white space or comments, may stand before the element and
        // are passed over. A kept tree without any element adds nothing.
        bool found = kept->MoveToFirstChild();
        while (found && kept->GetNodeType() != SVXML::kElementNode)
            found = kept->MoveToNextSibling();
        if (found)
            xml.ImportNode(kept.get());
    }
}

void SVSPXMLDocument::LoadAll() {
    // Called for its check alone: it throws before anything is read when there is no script to
    // fill.
    GetScriptDocument();
    const int version = GetVersion();
    // Emptied so that a second load with the same object does not take nodes for read that only
    // the first file had.
    mReadNodes.clear();
    // One change batch over the whole read, so that no node's end lays the script text out (the
    // paragraphs, then the outline switch that restyles them); a whole read leaves the layout to
    // the first display, print or question that needs it.
    SVTextUpdateGuard batch(&GetScriptText(), 1);
    for (const std::string& node : GetLoadOrder()) {
        // A reader may leave the cursor deep inside its node; the next name is again looked up
        // from the same starting node.
        SPXMLCursorKeeper keeper(GetXML());
        bool read = false;
        if (node == "DisplayBoards") {
            // Nothing reaches an observer while the boards are read.
            const SVNotificationScope scope(true, SVNotificationCenter::NameSet{});
            read = LoadNode(node);
        } else if (node == "Content") {
            // Only the paragraph readers' progress reaches the progress display.
            const SVNotificationScope scope(true, SVNotificationCenter::NameSet{SVProgressMessages::kStartProgress,
                                                                              SVProgressMessages::kIncrementProgress,
                                                                              SVProgressMessages::kStopProgress});
            read = LoadNode(node);
        } else {
            read = LoadNode(node);
        }
        // Only names whose step reported a read are noted. A name noted without a node in the file
        // does no harm, since the set is only asked about names that occur there.
        if (read)
            mReadNodes.insert(node);
    }
    // Must come before the batch ends, or closing it would lay the whole text out at once.
    GetScriptText().LeaveBatchLayoutForLater();
    // Ended by hand so that the batch is closed before the unread nodes are gathered; if a step
    // throws, the guard's destructor is left to close it.
    batch.End(1);
    KeepUnreadRootChildren(version);
}

// Runs after all the steps, since only then is it known which names were read. A file of the
// present version or a newer one has its unread nodes copied; from an older one they are only
// named in the log.
void SVSPXMLDocument::KeepUnreadRootChildren(int version) {
    SVXML& xml = GetXML();
    SPXMLCursorKeeper keeper(xml);
    xml.SetCurrentNode(xml.GetRootNode());
    std::vector<std::shared_ptr<SVXML>> kept;
    std::string dropped;
    if (xml.MoveToFirstChild()) {
        do {
            // In this loop continue jumps to the condition at the bottom, so the cursor still
            // moves on to the next sibling and the loop cannot stall.
            if (xml.GetNodeType() != SVXML::kElementNode)
                continue;
            const std::string name = xml.GetNodeName();
            // Goes by name, so several root children with the same name are either all taken as
            // read or all treated as unread.
            if (mReadNodes.count(name) != 0)
                continue;
            if (version >= GetCurrentVersion()) {
                // Each copy becomes a tree of its own, so it stays usable after the tree being
                // read is gone.
                kept.push_back(std::shared_ptr<SVXML>(xml.CloneCurrent()));
            } else if (dropped.find(" \"" + name + "\"") == std::string::npos) {
                // Each name is listed once. The search includes the quotes, so a listed "CastList"
                // does not hide a later "Cast".
                dropped += " \"" + name + "\"";
            }
        } while (xml.MoveToNextSibling());
    }
    if (!dropped.empty())
        SVLogStream::Log("script file of version " + std::to_string(version) +
                         ": nodes not read and not kept:" + dropped);
    // Set even when the list is empty, which clears what an earlier read had left on the document.
    GetScriptDocument().SetKeptRootNodes(std::move(kept));
}

// True means that the name was handled, not that something was written: "DeletedText" without a
// deletion manager also gives true. Names unknown here go to the data nodes first and to the base
// class last.
bool SVSPXMLDocument::SaveNode(const std::string& node) {
    SVXML& xml = GetXML();
    if (node == "Content") {
        // The paragraph writers fill the markup table again with the marks they write.
        GetScript().GetTrackChangeMarkups().Clear();
        // The text object is a temporary that lives until the end of this statement, which is long
        // enough for the whole write.
        CreateXMLText()->Write("Content", {});
        return true;
    }
    if (node == "Writers") {
        SVXMLWritersNode(xml, *GetDocument(), &GetScript()).Write();
        return true;
    }
    if (node == "WriterMarkup") {
        SVXMLWriterMarkupNode(xml, *GetDocument(), &GetScript()).Write();
        return true;
    }
    if (node == "AltCollection") {
        SVXMLAltCollectionNode(xml, GetScriptText().GetAltManager()).Write();
        return true;
    }
    if (node == "ElementSettings") {
        // The element list is the script's own, so the file gets the elements as they stand now,
        // including those ReplaceElements put in.
        SVXMLElementNodeWriter(GetScript().GetElementList(), xml).Write();
        return true;
    }
    if (node == "TargetScriptLength") {
        SVXMLTargetScriptLengthNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "Outlines") {
        SVXMLOutlinesWriter(xml, &GetScriptText()).Write();
        return true;
    }
    if (node == "TitlePage") {
        // The title page belongs to the document and not to the script, so it is taken from there
        // here and in LoadNode.
        SVXMLTitlePageNode(xml, GetScriptDocument().GetTitlePage()).Write();
        return true;
    }
    if (node == "MoresAndContinueds") {
        SVXMLMoresAndContinuedsNode(xml, GetScriptText()).Write();
        return true;
    }
    if (node == "LockedPages") {
        WriteLockedPages(xml, GetScriptText().GetLockedPageMgr());
        return true;
    }
    if (node == "SceneNumberOptions") {
        SVXMLSceneNumberOptionsNode(xml, GetScriptText().GetSceneNumberMgr()).Write();
        return true;
    }
    if (node == "Revisions") {
        SVXMLRevisionsNode(xml, GetScriptText().GetRevisionMgr()).Write();
        return true;
    }
    if (node == "DeletedText") {
        // The manager may be missing, and then no node is written; LoadNode makes the same
        // allowance.
        if (SVDeletionMgr* deletions = GetScript().GetDeletionMgr())
            SVXMLDeletedTextNode(xml, *deletions).Write();
        return true;
    }
    if (node == "Images") {
        SVXMLImagesNode(xml, *GetDocument()).Write();
        return true;
    }
    if (node == "TagData") {
        SVXMLTagDataNode(xml, GetScript()).Write();
        return true;
    }
    // Asked before the base class, so a data node takes precedence over a base node of the same
    // name.
    if (SaveDataNode(node))
        return true;
    return SVTextXMLDocument::SaveNode(node);
}

bool SVSPXMLDocument::LoadNode(const std::string& node) {
    // Does not return: it only prepares the node, and the paragraphs themselves are read by the
    // handlers at the end of this method.
    if (node == "Content")
        GiveEmptyContentAParagraph();
    if (node == "ElementSettings") {
        ReadElementSettings();
        return true;
    }
    if (node == "WriterMarkup") {
        // First of two passes over the writers' markup. The marks are read before the paragraphs,
        // the state only at its own step after "Content"; reading both at once would lose that
        // order.
        SVXMLWriterMarkupNode(GetXML(), *GetDocument(), &GetScript()).ReadMarkups();
        return true;
    }
    if (node == "Writers") {
        SVXMLWritersNode(GetXML(), *GetDocument(), &GetScript()).Read();
        return true;
    }
    if (node == kMarkupStateStep) {
        SVXMLWriterMarkupNode(GetXML(), *GetDocument(), &GetScript()).ReadState();
        return true;
    }
    if (node == "AltCollection") {
        SVSPText& text = GetScriptText();
        // The change tracker comes from the same text as the alternates, so both refer to the
        // paragraphs already read.
        SVXMLAltCollectionNode(GetXML(), text.GetAltManager()).Read(text.GetChangeTracker());
        return true;
    }
    if (node == "TargetScriptLength") {
        SVXMLTargetScriptLengthNode(GetXML(), GetScript()).Read();
        return true;
    }
    if (node == "TitlePage") {
        SVXMLTitlePageNode titlePage(GetXML(), GetScriptDocument().GetTitlePage());
        titlePage.Read();
        // Identifiers given while reading change the document: the next save writes them.
        if (titlePage.GetIDsAssigned())
            GetScriptDocument().SetModified(true);
        return true;
    }
    if (node == "MoresAndContinueds") {
        SVXMLMoresAndContinuedsNode(GetXML(), GetScriptText()).Read();
        return true;
    }
    if (node == "LockedPages") {
        SVSPText& text = GetScriptText();
        // The text size is handed over with the pages, so this only makes sense once "Content" has
        // been read; before that the size would be that of the text being replaced.
        ReadLockedPages(GetXML(), text.GetLockedPageMgr(), text.GetTextSize());
        // The break rules pin each locked page start: the whole text is laid out again.
        text.InvalidateRange(SVRangeSpec(0, text.GetTextSize()));
        return true;
    }
    if (node == "SceneNumberOptions") {
        SVXMLSceneNumberOptionsNode(GetXML(), GetScriptText().GetSceneNumberMgr()).Read();
        return true;
    }
    if (node == "Revisions") {
        SVXMLRevisionsNode(GetXML(), GetScriptText().GetRevisionMgr()).Read();
        return true;
    }
    if (node == "DeletedText") {
        if (SVDeletionMgr* deletions = GetScript().GetDeletionMgr())
            SVXMLDeletedTextNode(GetXML(), *deletions).Read(GetScriptText().GetTextSize());
        return true;
    }
    if (node == "TagData") {
        // Older tagger data kept with the document and its paragraphs waits for the end of the
        // read. The node's result says whether every part was there and taken; what it read
        // stays either way.
        SVXMLTaggerImportData::ReadKeptUserData(*GetScript().GetTagManager(), GetXML(),
                                                GetDocument()->GetUserData().get(), GetScriptText());
        // Runs after the kept user data has been collected above. Its result is not used, so the
        // step counts as read even when parts were absent.
        SVXMLTagDataNode(GetXML(), GetScript()).Read();
        return true;
    }
    if (node == kAutoCastListStep) {
        ReadAutoCastList();
        return true;
    }
    if (node == kAfterLoadStep) {
        RunAfterLoadSteps();
        return true;
    }
    if (node == "Outlines") {
        // Asked for first, because the reader below runs whether or not the node is there and does
        // not say which it was. Only this answer decides whether the name is noted as read.
        const bool present = SVXMLReadNode(GetXML(), "Outlines").Exists();
        // The text object is a temporary handed over by reference; the reader must finish within
        // this one statement, as it does here.
        SVXMLOutlinesReader(*CreateXMLText(), GetXML(), &GetScriptText()).ReadNode();
        // The scene list is rebuilt at once, so that the scenes take their outline data from what
        // was read.
        GetScript().ForceBuildSceneList();
        return present;
    }
    // Reached by every name not handled above, "Content" included. The order is that of SaveNode:
    // data nodes first, then the base class.
    if (LoadDataNode(node))
        return true;
    return SVTextXMLDocument::LoadNode(node);
}

void SVSPXMLDocument::GiveEmptyContentAParagraph() {
    // Read into an empty text, a "Content" without paragraphs would leave the text's one paragraph
    // without an element, which its save writes without a type and the next read makes the
    // default: it reads as one paragraph that names no element, which gets that default at once.
    if (GetScriptText().GetTextSize() != 0)
        return;
    SVXML& xml = GetXML();
    // While this object lives the cursor is expected inside "Content", so the search for a
    // paragraph and the new node below both refer to that node.
    const SVXMLReadNode content(xml, "Content");
    if (!content.Exists())
        return;
    // A successful search moves the cursor onto the paragraph, so it is taken back to "Content"
    // before leaving; the file's own paragraphs are then read unchanged.
    if (xml.MoveToChild("Paragraph")) {
        xml.MoveToParent();
        return;
    }
    // The empty paragraph goes into the tree being loaded, not into the text. The usual paragraph
    // reader then finds it and treats it like any other.
    const SVXMLNewNode paragraph(xml, "Paragraph");
}

void SVSPXMLDocument::ReadElementSettings() {
    SVScript& script = GetScript();
    // A copy is filled, so the script keeps its present list until the read is over; if the reader
    // throws, nothing has been replaced. The copy starts with the script's own elements.
    SVElementList elements = script.GetElementList();
    SVXMLElementNodeReader(elements, GetXML()).Read();
    // An empty list is never handed on, since every paragraph needs an element to belong to. Going
    // through ReplaceElements also applies the new elements to the paragraphs there are.
    if (elements.GetCount() > 0)
        GetScriptDocument().ReplaceElements(elements);
}

void SVSPXMLDocument::ReadAutoCastList() {
    // Only files of version 1 are read for these settings; for others the step leaves the script
    // alone.
    if (GetVersion() != 1)
        return;
    SVXML& xml = GetXML();
    // These two values stand for whatever the file leaves out. If "AutoCastList" says not to
    // generate and names no element, the result is false with "Cast List"; if the node itself is
    // missing, it is true with "Cast List".
    bool generate = true;
    std::string element = "Cast List";
    // Kept in a variable so that it stays open while "AutoCastList" is looked for inside it.
    const SVXMLReadNode layout(xml, "PageLayout");
    if (layout.Exists()) {
        const SVXMLReadNode castList(xml, "AutoCastList");
        if (castList.Exists()) {
            generate = SVXMLStringToBool(xml.GetAttribute("AutomaticallyGenerate"), true);
            // An empty name counts as no name, so the default element remains.
            if (const std::string name = xml.GetAttribute("CastListElement"); !name.empty())
                element = name;
        }
    }
    // Called even when neither node was found, so a version 1 file always leaves the script with
    // definite settings.
    GetScript().ApplyAutoCastListSettings(generate, element);
}

void SVSPXMLDocument::RunAfterLoadSteps() {
    SVScript& script = GetScript();
    // The script's own actions come first, so the image setting below has the last word. LoadNode
    // runs this step before "Outlines", whose reader rebuilds the scene list afterwards.
    script.RunPostLoadActions();
    // The document never hides its images.
    script.GetText()->SetShowImages(true);
}
