#pragma once

#include "model/documents/SVGalleyDocument.h"

#include <memory>

class SVRTText;

// The rich-text document: a Galley document whose text is a rich text (SVRTText).
class SVRTDocument : public SVGalleyDocument {
public:
    explicit SVRTDocument(SVPlatformDocument* platformDocument = nullptr);
    ~SVRTDocument() override;

    std::shared_ptr<SVRTText> GetSharedText() const { return mRichText; }
    SVRTText& GetRichText() const { return *mRichText; }

    // An SVTextDocumentPrinter over the document's print spec (model/pagination/printing).
    std::unique_ptr<SVPrintMgr> CreatePrintMgr() override;
    // The text's panel, proposing the name without its extension (model/exchange).
    bool SaveAsPDF() override;

    // Built fresh on each call: the template, then the exports' formats (SVSaveAsFormatMakers):
    // rich text, text only, text with layout, HTML, PDF.
    SVSaveAsFormatList GetExportFormats() const override;

    // The binary form is the text's.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    SVRTDocument(SVPlatformDocument* platformDocument, std::shared_ptr<SVRTText> text);

    std::shared_ptr<SVRTText> mRichText;
};
