#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVProductivityDashboardController;
class SVProductivityMgr;

// Makes the dashboard of the productivity manager, its window shown. This factory makes none: a
// platform with a statistics window installs its own.
class SVProductivityDashboardFactory : public SVAbstractSingleton<SVProductivityDashboardFactory> {
public:
    virtual std::shared_ptr<SVProductivityDashboardController> Create(SVProductivityMgr& manager);
};
