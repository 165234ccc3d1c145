#pragma once

#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"

#include <memory>

class SCProductivityActivityFilter;

// The productivity manager of the program: its source of activity is one event filter on the
// application (SCProductivityActivityFilter), installed when the manager is made and removed with
// it. Without an application object it has none.
class SCProductivityMgr : public SVProductivityMgr {
public:
    SCProductivityMgr();
    explicit SCProductivityMgr(SVProductivityDatabaseMgr& database);
    ~SCProductivityMgr() override;

    SCProductivityActivityFilter* GetActivityFilter() const { return mFilter.get(); }

private:
    void InstallFilter();

    std::unique_ptr<SCProductivityActivityFilter> mFilter;
};

// Makes the program's manager, with its activity filter.
class SCProductivityMgrFactory : public SVProductivityMgrFactory {
protected:
    std::unique_ptr<SVProductivityMgr> MakeManager() override;
};
