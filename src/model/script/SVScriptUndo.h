#pragma once

#include "core/services/undo/SVUndoObject.h"

class SVScript;

// The base of the script's own undo steps (tags, boards, notes): the action the step was made
// for and the script whose models it changes (not owned; the script outlives its undo history).
class SVScriptUndo : public SVUndoObject {
public:
    SVScriptUndo(int actionID, SVScript& script) : mActionID(actionID), mScript(&script) {}

    int GetActionID() const { return mActionID; }
    SVScript& GetScript() const { return *mScript; }

private:
    int mActionID;
    SVScript* mScript;
};
