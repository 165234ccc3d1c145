#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVCuewiseWindow;

// Makes the Cuewise list window when the manager is initialised. The user interface installs its
// panel's factory in the singleton; without one there is no list window and Cuewise completes
// inline only.
class SVCuewiseWindowFactory : public SVAbstractSingleton<SVCuewiseWindowFactory> {
public:
    virtual std::unique_ptr<SVCuewiseWindow> CreateListWindow() = 0;
};
