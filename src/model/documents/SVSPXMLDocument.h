#pragma once

#include "model/documents/SVTextXMLDocument.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class SVScript;
class SVSPDocument;
class SVSPText;

// The XML document of a script document: the load and save orders of a script file's nodes, the
// notification scopes around the boards and the paragraphs, and what the script does once every
// node has been read. Loading and saving differ in order: the saver writes the text early and
// most settings after it, the loader reads what the text depends on (elements, page layout,
// writers) before the text.
//
// Nothing read is lost by a save: root children of a current-version file that no step of this
// build reads are kept with the core document as copies and written back, unchanged, after the
// known nodes. From older versions they are dropped with one line in the diagnostic log.
class SVSPXMLDocument : public SVTextXMLDocument {
public:
    // Pseudo-steps of the orders that stand for no element of their own.
    static constexpr char kImagesWrittenStep[] = "ImagesWritten";
    static constexpr char kAutoCastListStep[] = "AutoCastList";
    static constexpr char kMarkupStateStep[] = "WriterMarkupTracking";
    static constexpr char kAfterLoadStep[] = "AfterLoad";

    using SVTextXMLDocument::SVTextXMLDocument;
    ~SVSPXMLDocument() override;

    std::string GetDocumentType() const override { return "Script"; }
    const std::vector<std::string>& GetSaveOrder() const override;
    const std::vector<std::string>& GetLoadOrder() const override;
    // The rich text's, then the images of the script.
    const std::vector<std::string>& GetAppendOrder() const override;
    // Every step of the save order, then the kept root children.
    void SaveAll() override;
    // Every step of the load order: the boards are read while no notification is delivered, the
    // paragraphs while only the progress notifications pass (both scopes close also when a step
    // throws). Then the root children no step read are kept (current version) or dropped.
    void LoadAll() override;

    // The paragraph list of the script text.
    std::unique_ptr<SVXMLText> CreateXMLText() override;
    // The script form of "PageLayout".
    std::unique_ptr<SVXMLPageLayoutNode> CreatePageLayoutNode() override;

    // The core document as the script document it is; throws for another kind.
    SVSPDocument& GetScriptDocument() const;
    SVScript& GetScript() const;
    SVSPText& GetScriptText() const;

    // The names the last LoadAll read with a step of its own.
    const std::set<std::string>& GetReadNodeNames() const { return mReadNodes; }

protected:
    // The script: it brings its scene list and the scenes' casts up to date for the save.
    SVSubject* GetSaveSender() const override;
    bool SaveNode(const std::string& node) override;
    bool LoadNode(const std::string& node) override;

private:
    // The steps of the nodes of the script text's lists, notes, pictures and navigator tables
    // (SVSPXMLDocumentDataNodes.cpp); false for any other node.
    bool SaveDataNode(const std::string& node);
    bool LoadDataNode(const std::string& node);
    void GiveEmptyContentAParagraph();
    void ReadElementSettings();
    void ReadAutoCastList();
    void RunAfterLoadSteps();
    void KeepUnreadRootChildren(int version);

    std::set<std::string> mReadNodes;
};
