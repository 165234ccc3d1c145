#pragma once

#include "model/exchange/export/SVExportObject.h"

#include <string>

// The text in the file-converter format ("fcf"): the 20-byte header ("fcf ", version 1, three
// reserved zeros; integers 32-bit big-endian), then one "FTXT" record a paragraph: the payload
// length (4 + the text's bytes), the element code and the paragraph's text in UTF-8 with its
// paragraph break (none after the last), typographic quotes straightened. One paragraph a step.
// The format's constants and element codes are in sv::fcf (model/exchange/import).
class SVFileConverterExportObject : public SVExportObject {
public:
    SVFileConverterExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                                std::string name, const SVMemObject* block = nullptr);

    // One step a paragraph after the header; the position is a text offset plus one.
    bool DoStep(int& position) override;
    int GetTotal() override;

private:
    std::u16string mText;
};
