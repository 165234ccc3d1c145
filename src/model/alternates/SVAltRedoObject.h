#pragma once

#include "model/alternates/SVAltUndoObject.h"

// The redo step of an alternate operation: it does the operation again on the line, storing the
// line shown at that moment as the alternate the operation stored and taking away the one it
// brought in. Performing it gives an SVAltUndoObject.
class SVAltRedoObject : public SVAltUndoObject {
public:
    using SVAltUndoObject::SVAltUndoObject;
    ~SVAltRedoObject() override;

    std::unique_ptr<SVAltUndoObject> PerformOnRun(SVSPParagraphRun& run, SVSPText& text) override;
};
