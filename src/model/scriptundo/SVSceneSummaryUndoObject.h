#pragma once

#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

// The undo step of a scene summary edit: the script text's own step under the summary's name.
class SVSceneSummaryUndoObject : public SVScrivoraGalleyUndo {
public:
    static constexpr int kActionID = 1018;
    SVSceneSummaryUndoObject(int actionID, SVSPText& text) : SVScrivoraGalleyUndo(actionID, text) {}
    std::string GetName() const override;
};
