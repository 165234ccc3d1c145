#pragma once

#include "core/services/undo/SVUndoObject.h"

#include <memory>

// The script's step when nothing else makes one: performing it changes nothing and yields another
// such step, so it can be undone and redone for ever without effect.
class SVNullUndoObject : public SVUndoObject {
public:
    SVNullUndoObject() = default;
    ~SVNullUndoObject() override;

    std::unique_ptr<SVUndoObject> Perform() override;
};
