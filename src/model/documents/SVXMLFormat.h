#pragma once

#include "core/services/documents/SVSaveAsFormat.h"

// The program's own document format ("svx") in the save-as and export lists: writes the document
// as an XML document, replacing the destination at once.
class SVXMLFormat : public SVSaveAsFormatImp {
public:
    // The program string 61590.
    static constexpr int kDescriptionString = 61590;

    std::string GetExtension() const override { return "svx"; }
    std::string GetDescription() const override;
    // Writes the document into the destination (through SVAtomicFileWriter: a failure leaves the
    // old file and throws). Unless writing a copy, the platform document then refers to the
    // destination, the document takes its name and is no longer modified; a copy changes none of
    // these. Nothing changes when the write failed.
    void Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) override;
};
