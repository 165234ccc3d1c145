#pragma once

#include "model/exchange/export/SVExportObject.h"

// The whole text as one RTF file through SVRTFWriter, in one step, the elements named after the
// exported document's own element list. RTF that cannot be made throws.
class SVRTFExportObject : public SVExportObject {
public:
    // The message of a text that gives no RTF.
    static constexpr char kNoRichText[] = "The document could not be converted to RTF.";

    SVRTFExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                      std::string name, const SVMemObject* block = nullptr);

    bool DoStep(int& position) override;
    int GetTotal() override { return 1; }
};
