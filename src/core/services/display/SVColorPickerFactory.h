#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/display/SVColorPicker.h"

#include <memory>

// Makes colour pickers; the platform layer installs the creator of its own factory. Without one
// no picker is made and nothing can be picked.
class SVColorPickerFactory : public SVAbstractSingleton<SVColorPickerFactory> {
public:
    // A new picker that the caller owns.
    virtual std::unique_ptr<SVColorPicker> NewColorPicker() = 0;
};
