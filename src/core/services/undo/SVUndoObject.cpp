#include "core/services/undo/SVUndoObject.h"

#include <utility>

SVUndoObject::SVUndoObject(std::string name) : mName(std::move(name)) {}

SVUndoObject::~SVUndoObject() = default;

std::unique_ptr<SVUndoObject> SVUndoObject::Perform() {
    auto inverse = std::make_unique<SVUndoObject>(mName);
    Apply(*inverse);
    return inverse;
}

void SVUndoObject::Apply(SVUndoObject& inverse) {
    if (mAction)
        mAction(*this, inverse);
}

std::string SVUndoObject::GetName() const { return mName; }

void SVUndoObject::Notify(int, void*) {}

void SVUndoObject::SetUndoData(int, std::int64_t) {}

void SVUndoObject::SetAction(const Action& action) { mAction = action; }

bool SVUndoObject::IsEmpty() const { return !mAction; }

bool SVUndoObject::CanMerge(int, SVUndoable*) const { return false; }

void SVUndoObject::Reapply(SVUndoObject& inverse) { Apply(inverse); }
