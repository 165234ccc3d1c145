#pragma once

#include "model/exchange/export/SVExportObject.h"

// The text as plain UTF-8: every paragraph on a line of its own, CR LF line ends, case styles
// applied, typographic quotes straightened, no layout. Read in chunks of about 1024 units, each
// widened so that it never ends inside a surrogate pair or between CR and LF.
class SVTextExportObject : public SVExportObject {
public:
    static constexpr int kChunk = 1024;

    SVTextExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                       std::string name, const SVMemObject* block = nullptr);

    bool DoStep(int& position) override;
    int GetTotal() override;

    // The end of the chunk from start in the text: start + kChunk, at most the end, moved past a
    // low surrogate or a line feed that would be cut from its pair.
    static int ChunkEnd(const SVMultiPageText& text, int start);
};
