#pragma once

#include "core/services/documents/SVSaveAsFormat.h"

#include <string>

class SVPrintContext;

// The save-as format that writes a document as a PDF file by printing it into the platform's
// print-to-PDF context: the common base of the script and text exports.
class SVPDFExportObject : public SVSaveAsFormatImp {
public:
    // The message of a PDF that could not be written.
    static constexpr char kWriteFailed[] = "The PDF file could not be written.";

    std::string GetExtension() const override { return "pdf"; }
    // String 227 of the program's strings.
    std::string GetDescription() const override;
    // WritePDF; a PDF that was not written throws SVException with kWriteFailed.
    void Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) override;

    // Prints the document into a PDF context aimed at the destination and puts the file in
    // place. True only when the print answered success and the context committed the file; the
    // destination is untouched otherwise. The document's modified state is the same afterwards.
    bool WritePDF(SVDocument& document, const SVFileSpec& destination);

    // Prints the document into the context; true when every page printed. Nothing here.
    virtual bool DoPrint(SVDocument& document, SVPrintContext& context) const;
};
