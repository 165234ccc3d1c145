#pragma once

#include "core/kernel/SVException.h"

// Raised by media loading when the media may not be used. Its message is the localised text of
// the "Core" string set's entry for it; its code is 0.
class SVUnauthorizedMediaException : public SVException {
public:
    SVUnauthorizedMediaException();
};
