#pragma once

#include <memory>
#include <string>

class SVGalleyDocument;

// The watermark dialog of a document: it edits the watermark text of the document's text. The
// platform's dialog derives from it and shows it; a shown dialog is kept alive by its window
// (shared ownership), so the maker may drop its own reference once Run returns.
class SVWatermarkDialog : public std::enable_shared_from_this<SVWatermarkDialog> {
public:
    explicit SVWatermarkDialog(SVGalleyDocument& document) : mDocument(&document) {}
    virtual ~SVWatermarkDialog() = default;
    SVWatermarkDialog(const SVWatermarkDialog&) = delete;
    SVWatermarkDialog& operator=(const SVWatermarkDialog&) = delete;

    // Shows the dialog; the platform's dialog opens a sheet on the document's window and returns
    // at once.
    virtual void Run() = 0;

    // The document still to be changed; null after the first apply or once forgotten.
    SVGalleyDocument* GetDocument() const { return mDocument; }
    // The document text's watermark text; empty without a document.
    std::string GetWatermarkText() const;
    // Sets the document text's watermark text to the text with notification ("Watermark
    // Changed"), marks the document modified and forgets the document, so that a second apply
    // does nothing. Nothing without a document.
    void Apply(const std::string& text);
    // The document is not to be changed any more (its window went while the dialog was up).
    void ForgetDocument() { mDocument = nullptr; }

private:
    SVGalleyDocument* mDocument;
};
