#pragma once

#include "core/services/print/SVPrintMgr.h"

#include <memory>
#include <string>

class SVMultiPageText;

// The print manager of rich-text (non-script) documents: the print dialog, then the document's
// text page by page on paper of the text's own page size. It also prints another text that a
// document keeps (a script's title page) the same way, under a job name of its own.
class SVTextDocumentPrinter : public SVPrintMgr {
public:
    using SVPrintMgr::SVPrintMgr;
    // Prints the text (which must outlive the printer) in place of the document's own, under the
    // job name.
    SVTextDocumentPrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document,
                          std::shared_ptr<SVMultiPageText> text, std::string jobName);
    ~SVTextDocumentPrinter() override;

    // Runs the document's print dialog from the common-dialog factory in its plain form with the
    // print spec and the page count of the text printed; true when the writer confirmed (false
    // without a dialog).
    bool Setup() override;
    // Sets the spec's paper to the text's page size, makes the job's context and prints the
    // text's pages that the spec's page range names under the document's name (or the job name
    // of the text given).
    void DoPrint() override;
    // What the last DoPrint answered: true only when every page printed.
    bool Printed() const { return mPrinted; }

private:
    // The text given, else the document's own text; null without either.
    SVMultiPageText* GetPrintedText() const;

    std::shared_ptr<SVMultiPageText> mText;
    std::string mJobName;
    bool mPrinted = false;
};
