/*
 * Answers the none kind for the area that edits no field.
 */
#include "model/panes/areas/SVScenePaneArea.h"

#include "model/panes/SVSceneFieldKind.h"

int SVInactiveEditableArea::GetKind() const
{
    return sv::scenefield::kNone;
}
