/*
 * Carries out two commands by passing them to the productivity manager, the reset only after an
 * alert is confirmed.
 */
#include "model/productivity/tracking/SVProductivityCommands.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/tracking/SVProductivityMgr.h"

bool SVProductivityDashboardShowHideCommand::Execute() {
    mManager.ShowHideDashboard(0);
    return true;
}

bool SVResetDatabaseCommand::Execute() {
    if (ShowAlert("Reset productivity.db file?", "This will delete all of your productivity stats.", kAlertOKCancel) !=
        kAlertResultOK)
        return false;
    // The database is emptied first, so that DatabaseWasReset finds it already cleared.
    mManager.GetDatabase().Reset();
    mManager.DatabaseWasReset();
    return true;
}
