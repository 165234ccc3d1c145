#pragma once

class SVScript;

// Keeps the changes the program makes to a script's text itself (continuation marks, dual
// dialogue columns put back into the text) from being marked as revised: while the scope is open
// revision mode of the script's text is off, and when the scope ends it is switched on again if
// the scope switched it off. A scope opened while revision mode is off (an outer scope's, or the
// writer's) does nothing at either end, so scopes nest. Used on the stack, or held by a unique
// pointer; never copied.
class SVRevisionModeSuspendScope {
public:
    explicit SVRevisionModeSuspendScope(SVScript* script);
    // Switches revision mode on again (the linked text's too) and brings the text's selection
    // inside the text; throws nothing, also when the scope ends by an exception.
    ~SVRevisionModeSuspendScope();
    SVRevisionModeSuspendScope(const SVRevisionModeSuspendScope&) = delete;
    SVRevisionModeSuspendScope& operator=(const SVRevisionModeSuspendScope&) = delete;

    // Whether this scope switched revision mode off and will switch it on again.
    bool WasOn() const { return mWasOn; }

private:
    SVScript* mScript;
    bool mWasOn = false;
};
