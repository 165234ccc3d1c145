#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class SVUndoable;

// One undo step: a display name and the change that takes an edit back. Performing a step
// applies its change and yields the inverse step, which puts the edit back in turn. Models derive
// their own kinds of step (text, script, board, note and tag steps); the base keeps its change as
// an action.
class SVUndoObject {
public:
    // Performs the step's change, recording into the inverse step whatever reverses it.
    using Action = std::function<void(SVUndoObject& step, SVUndoObject& inverse)>;
    using Callable = std::function<void()>;
    using CallableMap = std::map<std::uint64_t, Callable>;

    SVUndoObject() = default;
    explicit SVUndoObject(std::string name);
    virtual ~SVUndoObject();
    SVUndoObject(const SVUndoObject&) = delete;
    SVUndoObject& operator=(const SVUndoObject&) = delete;

    // A new step carrying this step's name, with this step applied into it; when Apply throws,
    // the new step is destroyed and the exception passes on.
    virtual std::unique_ptr<SVUndoObject> Perform();
    // Runs the action with this step and the inverse; nothing without an action.
    virtual void Apply(SVUndoObject& inverse);
    virtual std::string GetName() const;
    // A model's report of a change while the step records (a model's own type code and data).
    // The base ignores it; subclasses extend the step with it.
    virtual void Notify(int typeCode, void* data);
    // A model's (data kind, value) pair for the step while it records: the undo-data channel,
    // apart from Notify, so a kind never meets a change code of the same number whose data has
    // another type. The base keeps nothing; each step takes its own kinds and ignores the rest.
    virtual void SetUndoData(int kind, std::int64_t value);
    virtual void SetAction(const Action& action);
    // True while the step has no action: it would undo nothing.
    virtual bool IsEmpty() const;
    // Whether an edit of the action on the undoable joins this step instead of making a new one.
    virtual bool CanMerge(int actionID, SVUndoable* undoable) const;
    virtual void Reapply(SVUndoObject& inverse);

    // Callables that live and die with the step; the base operations do not use them.
    CallableMap& GetCallables() { return mCallables; }
    const CallableMap& GetCallables() const { return mCallables; }

private:
    std::string mName;
    Action mAction;
    CallableMap mCallables;
};
