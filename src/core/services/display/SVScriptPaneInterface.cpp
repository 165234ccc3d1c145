/*
 * Posts for a pane by cross-casting to its subject side, since this interface is not itself a
 * subject.
 */
#include "core/services/display/SVScriptPaneInterface.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"

void SVScriptPaneInterface::PostSelectedSceneChanged()
{
    if (auto* pane = dynamic_cast<SVSubject*>(this))
        SVNotificationCenter::GetInstance().PostNotification("selected scene changed", pane);
}
