#pragma once

#include "core/services/documents/SVSaveAsFormat.h"

// The template format ("svxt") in the save-as lists: the document written exactly as the
// program's own format writes it, with "Template" "Yes" on the root.
class SVScrivoraTemplateFormat : public SVSaveAsFormatImp {
public:
    // The program string 232.
    static constexpr int kDescriptionString = 232;

    std::string GetExtension() const override { return "svxt"; }
    std::string GetDescription() const override;
    // Writes the document as a template through the program's own format. The document's
    // save-as-template flag is set for the write and put back afterwards, also when the write
    // throws; the exception then passes on.
    void Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) override;
};
