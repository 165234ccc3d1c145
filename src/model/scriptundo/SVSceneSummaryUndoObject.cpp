/*
 * Names the summary step from string resource 543; undoing is inherited.
 */
#include "model/scriptundo/SVSceneSummaryUndoObject.h"

#include "core/strings/SVStringLookup.h"

std::string SVSceneSummaryUndoObject::GetName() const
{
    return GetStringResourceText(543);
}
