/*
 * Ties the activity event filter to the life of the manager: both constructors install it on the
 * application object, and the destructor takes it away before the base class goes.
 */
#include "ui/productivity/SCProductivityMgr.h"

#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "ui/productivity/SCProductivityActivityFilter.h"

#include <QCoreApplication>

SCProductivityMgr::SCProductivityMgr() { InstallFilter(); }

SCProductivityMgr::SCProductivityMgr(SVProductivityDatabaseMgr& database) : SVProductivityMgr(database) {
    InstallFilter();
}

SCProductivityMgr::~SCProductivityMgr() {
    // Removed first, so that no input reaches the manager while it goes.
    mFilter.reset();
}

void SCProductivityMgr::InstallFilter() {
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application object the filter stays null, and GetActivityFilter returns null.
    if (!application)
        return;
    mFilter = std::make_unique<SCProductivityActivityFilter>();
    application->installEventFilter(mFilter.get());
}

std::unique_ptr<SVProductivityMgr> SCProductivityMgrFactory::MakeManager() { return std::make_unique<SCProductivityMgr>(); }
