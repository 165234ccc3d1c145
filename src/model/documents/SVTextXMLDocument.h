#pragma once

#include "model/documents/SVXMLDocument.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVGalleyDocument;
class SVSubject;
class SVMultiPageText;
class SVXMLPageLayoutNode;
class SVXMLText;

// The XML document of a rich-text document and the base of the script's: fixes the order of the
// nodes of a rich-text file (saving and loading differ), posts the save notifications and reads
// and writes the document's nodes. Each step makes its node object for the one call; no step looks
// at another's result. Nodes whose classes come with later settings register their step by name
// (SVTextXMLNodeSteps); a step nobody registered is left out of the file and not read.
class SVTextXMLDocument : public SVXMLDocument {
public:
    static constexpr char kDocumentIsBeingSaved[] = "document is being saved";
    static constexpr char kDocumentWillSave[] = "document will save";

    using SVXMLDocument::SVXMLDocument;
    ~SVTextXMLDocument() override;

    std::string GetDocumentType() const override { return "Text"; }
    // Three bytes a character of the main text (markup included), when there is one.
    std::size_t GetSizeHint() const override;
    // Posts "document is being saved" (from GetSaveSender) and "document will save", then writes
    // every node.
    void SaveDocument() override;
    // Reads every node in the load order.
    void LoadDocument() override;
    // Reads only the nodes of the append order into the core document given with SetDocument:
    // its paragraphs go after the text it already holds (the script combiner appends the
    // documents after the first this way).
    virtual void AppendContent();

    // The save and load orders of the node names.
    virtual const std::vector<std::string>& GetSaveOrder() const;
    virtual const std::vector<std::string>& GetLoadOrder() const;
    // The nodes AppendContent reads: "DocumentRef" and "Content" (the script's form adds its
    // unanchored script notes).
    virtual const std::vector<std::string>& GetAppendOrder() const;
    // Every node in the save order, then every node in the load order; the cursor is on the root
    // before and after each step.
    virtual void SaveAll();
    virtual void LoadAll();

    // The paragraph list of the main text over the tree; the caller owns it.
    virtual std::unique_ptr<SVXMLText> CreateXMLText();
    // The page layout node over the tree and the main text; the caller owns it.
    virtual std::unique_ptr<SVXMLPageLayoutNode> CreatePageLayoutNode();
    // Every "UserDocumentData" child of the root joins the core document's user data.
    virtual void ReadUserData(SVXMLText& text);

    // The core document as the Galley document it is (null for another kind).
    SVGalleyDocument* GetGalleyDocument() const;
    // Its main text; throws when there is no Galley document.
    SVMultiPageText& GetMainText() const;

protected:
    // The sender of "document is being saved": none for a rich-text document.
    virtual SVSubject* GetSaveSender() const { return nullptr; }
    // Runs one node's step: the document's own, else the registered one; false when neither
    // exists.
    virtual bool SaveNode(const std::string& node);
    virtual bool LoadNode(const std::string& node);

private:
    bool mAppendingContent = false; // while AppendContent runs
};

// The steps of the nodes that the document classes do not build themselves, by node name (the
// settings nodes of later subsystems register here). Process-wide, filled at start-up; main
// thread only.
class SVTextXMLNodeSteps {
public:
    using Step = std::function<void(SVTextXMLDocument&)>;
    struct Entry {
        Step read;
        Step write;
    };

    static void Register(const std::string& node, Step read, Step write);
    // Null when the node has no registered step.
    static const Entry* Find(const std::string& node);
};
