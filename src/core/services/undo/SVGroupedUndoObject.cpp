#include "core/services/undo/SVGroupedUndoObject.h"

#include <algorithm>
#include <utility>

SVGroupedUndoObject::SVGroupedUndoObject(std::string name) : SVUndoObject(std::move(name)) {}

void SVGroupedUndoObject::AddStep(std::unique_ptr<SVUndoObject> step)
{
    if (step)
        mSteps.push_back(std::move(step));
}

std::unique_ptr<SVUndoObject> SVGroupedUndoObject::Perform()
{
    auto inverse = std::make_unique<SVGroupedUndoObject>(GetName());
    inverse->mPerformsEveryPart = true;
    // Undone last part first; the inverse holds the inverses in that order, so that it, undoing
    // from its own last part, redoes the first part first.
    for (auto step = mSteps.rbegin(); step != mSteps.rend(); ++step)
        if (*step && (mPerformsEveryPart || !(*step)->IsEmpty()))
            inverse->AddStep((*step)->Perform());
    return inverse;
}

void SVGroupedUndoObject::Notify(int typeCode, void* data)
{
    for (const std::unique_ptr<SVUndoObject>& step : mSteps)
        step->Notify(typeCode, data);
}

void SVGroupedUndoObject::SetUndoData(int kind, std::int64_t value)
{
    for (const std::unique_ptr<SVUndoObject>& step : mSteps)
        step->SetUndoData(kind, value);
}

bool SVGroupedUndoObject::IsEmpty() const
{
    return std::all_of(mSteps.begin(), mSteps.end(),
                       [](const std::unique_ptr<SVUndoObject>& step) { return !step || step->IsEmpty(); });
}
