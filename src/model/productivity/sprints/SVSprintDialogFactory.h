#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVSprintController;

// Makes the sprint controller of the platform and shows its dialog. This factory makes none: a
// platform with a sprint dialog installs its own.
class SVSprintDialogFactory : public SVAbstractSingleton<SVSprintDialogFactory> {
public:
    virtual std::shared_ptr<SVSprintController> CreateSprintController();
};
