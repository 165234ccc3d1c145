#pragma once

#include "core/services/print/SVPrintMgr.h"

// The print manager of rich-text (non-script) documents: the print dialog, then the document's
// text page by page on paper of the text's own page size.
class SVTextDocumentPrinter : public SVPrintMgr {
public:
    using SVPrintMgr::SVPrintMgr;

    // Runs the document's print dialog from the common-dialog factory in its plain form with the
    // print spec and the document's page count; true when the writer confirmed (false without a
    // dialog).
    bool Setup() override;
    // Sets the spec's paper to the text's page size, makes the job's context and prints the
    // text's pages that the spec's page range names under the document's name.
    void DoPrint() override;
    // What the last DoPrint answered: true only when every page printed.
    bool Printed() const { return mPrinted; }

private:
    bool mPrinted = false;
};
