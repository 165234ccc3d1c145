#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVProductivityMgr;

// The maker of the one productivity manager of the process, built on the first call and destroyed
// with the factory (a replaced or reset factory ends its manager's session first). This factory's
// manager has no sources of activity of its own; the platform installs a factory whose manager
// has them.
class SVProductivityMgrFactory : public SVAbstractSingleton<SVProductivityMgrFactory> {
public:
    SVProductivityMgrFactory();
    ~SVProductivityMgrFactory() override;
    virtual SVProductivityMgr& GetProductivityMgr();
    // The manager when one was made; never makes one.
    SVProductivityMgr* GetExistingMgr() const { return mManager.get(); }

protected:
    // Makes the manager of the first GetProductivityMgr.
    virtual std::unique_ptr<SVProductivityMgr> MakeManager();

private:
    std::unique_ptr<SVProductivityMgr> mManager;
};

// The manager of the installed factory.
SVProductivityMgr& GetProductivityMgr();
