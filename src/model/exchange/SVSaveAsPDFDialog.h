#pragma once

#include <memory>
#include <string>

class SVDocument;
class SVRTDocument;
class SVSaveAsDialogImp;
class SVSPDocument;

// One request to write a document as PDF through the platform's save panel: made on the caller's
// stack, run once. The panel comes from the save-as-PDF factory; without a factory there is none.
class SVSaveAsPDFDialog {
public:
    virtual ~SVSaveAsPDFDialog() = default;
    SVSaveAsPDFDialog(const SVSaveAsPDFDialog&) = delete;
    SVSaveAsPDFDialog& operator=(const SVSaveAsPDFDialog&) = delete;

    // Runs the panel with the writer's last print choices and the document's page range set
    // aside (every page, plainly), both back afterwards whatever happens. True when the writer
    // confirmed and the PDF was written; false when cancelled, without a panel, or when writing
    // threw.
    virtual bool Run();

    bool HasPanel() const { return mDialog != nullptr; }

protected:
    SVSaveAsPDFDialog(std::shared_ptr<SVSaveAsDialogImp> dialog, SVDocument& document);

private:
    std::shared_ptr<SVSaveAsDialogImp> mDialog;
    SVDocument& mDocument;
};

// The script's panel (with the title-page and colour choices), proposing the default name.
class SVSaveScriptAsPDFDialog : public SVSaveAsPDFDialog {
public:
    SVSaveScriptAsPDFDialog(SVSPDocument& document, const std::string& defaultName);
};

// The rich text's panel, proposing the default name.
class SVSaveTextAsPDFDialog : public SVSaveAsPDFDialog {
public:
    SVSaveTextAsPDFDialog(SVRTDocument& document, const std::string& defaultName);
};
