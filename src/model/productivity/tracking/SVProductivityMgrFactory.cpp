/*
 * Builds the productivity manager when it is first asked for and hands out that same object from
 * then on.
 */
#include "model/productivity/tracking/SVProductivityMgrFactory.h"

#include "model/productivity/tracking/SVProductivityMgr.h"

SVProductivityMgrFactory::SVProductivityMgrFactory() = default;

// Defaulted here, where SVProductivityMgr is a complete type, because the unique_ptr member needs
// that to delete it.
SVProductivityMgrFactory::~SVProductivityMgrFactory() = default;

SVProductivityMgr& SVProductivityMgrFactory::GetProductivityMgr() {
    if (!mManager)
        mManager = MakeManager();
    return *mManager;
}

std::unique_ptr<SVProductivityMgr> SVProductivityMgrFactory::MakeManager() { return std::make_unique<SVProductivityMgr>(); }

SVProductivityMgr& GetProductivityMgr() { return SVAbstractSingleton<SVProductivityMgrFactory>::GetInstance()->GetProductivityMgr(); }
