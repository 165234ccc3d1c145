#pragma once

// A piece of work run repeatedly on the main thread by a platform timer. The owner asks the
// periodic-action factory for an invoker and keeps it for as long as the action is to run.
class SVPeriodicAction {
public:
    virtual ~SVPeriodicAction() = default;
    virtual void TakeAction() = 0;
    // True when the action runs even while the writer is typing.
    virtual bool RunsWhileTyping() const { return false; }
    // Whether the action has work waiting; invokers do not consult it.
    virtual bool IsActionPending() const { return true; }
};

// Drives one action; destroying it stops the calls.
class SVPeriodicActionInvoker {
public:
    virtual ~SVPeriodicActionInvoker() = default;
};
