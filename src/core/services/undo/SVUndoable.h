#pragma once

#include "core/services/undo/SVUndoObject.h"

#include <cstdint>
#include <memory>

class SVUndoMgr;

// Every model that can be edited: it names the undo manager its edits record into and makes the
// undo steps for its actions.
class SVUndoable {
public:
    SVUndoable() = default;
    SVUndoable(const SVUndoable&) = default;
    SVUndoable& operator=(const SVUndoable&) = default;
    virtual ~SVUndoable();

    // The manager to record into; null when edits of the model are not recorded.
    virtual SVUndoMgr* GetUndoMgr() const = 0;
    // A new step for the action. The base makes an empty step for action -1 and throws
    // std::runtime_error "Undo object could not be created." for any other action.
    virtual std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID);

    // Hands a change to the step being recorded in the model's manager, if any.
    void NotifyUndoStep(int typeCode, void* data);
    // Hands a (data kind, value) pair to the step being recorded in the model's manager (its
    // SetUndoData), if any. Its own channel: the kinds are never change codes for Notify.
    void NotifyUndoDelegate(int kind, std::int64_t value);
    // Sets the action of the step being recorded in the model's manager, if any.
    void SetUndoAction(const SVUndoObject::Action& action);
};
