#pragma once

#include "core/services/loop/SVIncrementalActionTaker.h"
#include "model/exchange/export/SVCoreExportObject.h"

#include <memory>
#include <string>

class SVDocument;
class SVMemObject;
class SVMultiPageText;
class SVOTextStream;
class SVSPText;
class SVTextInterface;

// The base of the exports that read a document's text step by step into a text stream, under
// an incremental-action runner with the progress dialog. While it lives, a script text shows its
// dual dialogues expanded into paragraphs (except for the scheduling kind); the destructor
// collapses them and gives the exported document back the modified state it had.
class SVExportObject : public SVCoreExportObject, public SVIncrementalActionTaker {
public:
    // File-kind codes.
    static constexpr int kFileConverterKind = 18;
    static constexpr int kRichTextKind = 19; // tab-delimited and RTF
    static constexpr int kTextKind = 20;     // text, layout text and HTML
    static constexpr int kSchedulingKind = 23;

    // The message of an export the writer cancelled.
    static constexpr char kCancelled[] = "The export was cancelled.";

    // The document whose text this is (its modified state is kept; null: none kept), the text,
    // the stream (owned), the name shown in the progress message, the kind code, and the memory
    // block the stream writes into when it writes one (not owned).
    SVExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream, std::string name,
                   int kind, const SVMemObject* block = nullptr);
    ~SVExportObject() override;

    // Runs the steps under SVIncrementalActionRunner with the progress dialog and its message
    // (string 220 and the name); without a dialog the steps run alone and post no progress. A
    // cancelled run throws SVException with kCancelled.
    std::uint32_t Export() override;
    std::size_t ExportToBuffer(const unsigned char*& data) override;
    void End() override {}

    SVDocument* GetDocument() const { return mDocument; }
    // Null when the text is no multi-page text.
    SVMultiPageText* GetText() const { return mText; }
    // Null when the text is no script text.
    SVSPText* GetScriptText() const;
    SVOTextStream& GetOutputStream() const { return *mStream; }
    const std::string& GetName() const { return mName; }
    int GetKind() const { return mKind; }

private:
    bool ExpandsDualDialogues() const;

    SVDocument* mDocument;
    SVMultiPageText* mText;
    std::unique_ptr<SVOTextStream> mStream;
    std::string mName;
    int mKind;
    bool mWasModified = true;
    const SVMemObject* mBlock;
};
