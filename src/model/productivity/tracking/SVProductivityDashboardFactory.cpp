/*
 * The base factory returns an empty pointer, which ShowHideDashboard takes as no dashboard.
 */
#include "model/productivity/tracking/SVProductivityDashboardFactory.h"

#include "model/productivity/tracking/SVProductivityDashboardController.h"

std::shared_ptr<SVProductivityDashboardController> SVProductivityDashboardFactory::Create(SVProductivityMgr&) {
    return {};
}
