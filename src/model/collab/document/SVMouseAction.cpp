/*
 * Stores an action as the text's mouse-up action, kept alive by the captured shared pointer, and
 * ignores a null one.
 */
#include "model/collab/document/SVMouseAction.h"

#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/events/SVEvent.h"

void SVMouseAction::RunAtRelease(SVGalleyText& text, std::shared_ptr<SVMouseAction> action)
{
    if (!action)
        return;
    text.SetMouseUpAction([action] { action->Run(SVMouseEvent()); });
}
