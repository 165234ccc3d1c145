/*
 * The base factory returns an empty pointer, so callers must test the result.
 */
#include "model/productivity/sprints/SVSprintDialogFactory.h"

#include "model/productivity/sprints/SVSprintController.h"

std::shared_ptr<SVSprintController> SVSprintDialogFactory::CreateSprintController() { return {}; }
