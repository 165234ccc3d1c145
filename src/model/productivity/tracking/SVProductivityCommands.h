#pragma once

#include "core/services/commands/SVCommand.h"

class SVProductivityMgr;

// Opens the writing-statistics window, or brings the open one to the front.
class SVProductivityDashboardShowHideCommand : public SVCommandImp {
public:
    explicit SVProductivityDashboardShowHideCommand(SVProductivityMgr& manager) : mManager(manager) {}
    bool Execute() override;

private:
    SVProductivityMgr& mManager;
};

// "Reset Database" of the test menu: after the writer confirms, empties the productivity database
// and brings the manager's session, sprint and goals in line. True when confirmed.
class SVResetDatabaseCommand : public SVCommandImp {
public:
    explicit SVResetDatabaseCommand(SVProductivityMgr& manager) : mManager(manager) {}
    bool Execute() override;

private:
    SVProductivityMgr& mManager;
};
