#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVProductivityMgr;

// The maker of the one productivity manager of the process, built on the first call and destroyed
// at exit. This factory's manager has no sources of activity of its own; the platform installs a
// factory whose manager has them.
class SVProductivityMgrFactory : public SVAbstractSingleton<SVProductivityMgrFactory> {
public:
    virtual SVProductivityMgr& GetProductivityMgr();
};

// The manager of the installed factory.
SVProductivityMgr& GetProductivityMgr();
