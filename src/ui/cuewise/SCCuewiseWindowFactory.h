#pragma once

#include "model/cuewise/manager/SVCuewiseWindowFactory.h"

// Makes the Qt list window for the Cuewise manager.
class SCCuewiseWindowFactory : public SVCuewiseWindowFactory {
public:
    std::unique_ptr<SVCuewiseWindow> CreateListWindow() override;
};

namespace sv::ui {
// Installs the list window's factory before the Cuewise manager is initialised (the interactive
// launch; a conversion shows no list).
void RegisterCuewiseWindow();
// The list window (with the manager that holds it) and the factory go: before the Qt application.
void ReleaseCuewiseWindow();
} // namespace sv::ui
