#include "model/scriptundo/SVSceneSummaryUndoObject.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

std::string SVSceneSummaryUndoObject::GetName() const
{
    return sv::GetString(SVStringID(sv::strings::kScrivoraSet, 543));
}
