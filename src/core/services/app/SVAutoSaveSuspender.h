#pragma once

// Keeps the application's autosave manager from starting an autosave while any suspender is
// alive: the first one suspends the manager, the last one to go releases it. Main thread only.
class SVAutoSaveSuspender {
public:
    SVAutoSaveSuspender();
    ~SVAutoSaveSuspender();
    SVAutoSaveSuspender(const SVAutoSaveSuspender&) = delete;
    SVAutoSaveSuspender& operator=(const SVAutoSaveSuspender&) = delete;

    // The number of live suspenders.
    static int GetCount();
};
