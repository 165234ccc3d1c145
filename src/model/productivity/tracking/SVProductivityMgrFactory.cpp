#include "model/productivity/tracking/SVProductivityMgrFactory.h"

#include "model/productivity/tracking/SVProductivityMgr.h"

SVProductivityMgr& SVProductivityMgrFactory::GetProductivityMgr() {
    static SVProductivityMgr manager;
    return manager;
}

SVProductivityMgr& GetProductivityMgr() { return SVAbstractSingleton<SVProductivityMgrFactory>::GetInstance()->GetProductivityMgr(); }
