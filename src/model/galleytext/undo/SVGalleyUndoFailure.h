#pragma once

#include "core/kernel/SVException.h"

#include <cstdint>
#include <string>

// The text engine could not record or perform an undo record (it ran out of memory): the change
// was not recorded, or the step was not performed. GetCode answers the engine's error code.
class SVGalleyUndoFailure : public SVException {
public:
    SVGalleyUndoFailure(const std::string& message, std::int64_t engineCode)
        : SVException(message, static_cast<int>(engineCode)) {}
};
