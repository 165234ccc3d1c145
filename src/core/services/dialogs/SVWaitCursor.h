#pragma once

// Marks the scope of a long operation: its constructor and its destructor each call the
// platform's busy-cursor hook with 0. Without a hook installed nothing else happens.
class SVWaitCursor {
public:
    using Hook = void (*)(int);

    SVWaitCursor();
    ~SVWaitCursor();
    SVWaitCursor(const SVWaitCursor&) = delete;
    SVWaitCursor& operator=(const SVWaitCursor&) = delete;

    // Installs the platform's hook (null for none) and answers the one it replaces.
    static Hook SetHook(Hook hook);
};
