#include "model/navigator/SVNavBottomPaneController.h"

#include "core/services/app/SVApp.h"

bool SVNavBottomPaneController::IsCommandBlocked(int, int)
{
    SVApp* app = SVApp::GetInstance();
    return !app || app->IsCommandBlocked(kNavigatorEditCommand);
}
