#include "core/services/undo/SVUndoable.h"

#include "core/services/undo/SVUndoMgr.h"

#include <stdexcept>

SVUndoable::~SVUndoable() = default;

std::unique_ptr<SVUndoObject> SVUndoable::CreateUndoObject(int actionID) {
    if (actionID == -1)
        return std::make_unique<SVUndoObject>();
    throw std::runtime_error("Undo object could not be created.");
}

void SVUndoable::NotifyUndoStep(int typeCode, void* data) {
    if (SVUndoMgr* manager = GetUndoMgr())
        manager->NotifyCurrentUndoObject(typeCode, data);
}

void SVUndoable::NotifyUndoDelegate(int kind, std::int64_t value) {
    if (SVUndoMgr* manager = GetUndoMgr())
        manager->SetCurrentUndoData(kind, value);
}

void SVUndoable::SetUndoAction(const SVUndoObject::Action& action) {
    if (SVUndoMgr* manager = GetUndoMgr())
        manager->SetCurrentUndoAction(action);
}
