#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// How core code gets the writer's attention without a dialog: the alert beep, and the prompt of
// a waiting text macro shown at a rectangle of the text view. The platform layer installs its
// liaison; without one nothing is heard or shown. Main thread only.
class SVUserLiason : public SVAbstractSingleton<SVUserLiason> {
public:
    // Sounds the alert beep; callers pass 0, and the platform may ignore the number.
    virtual void Beep(int kind) = 0;
    // Shows the prompt of a waiting text macro at the rectangle; this base shows nothing.
    virtual void ShowMacroPrompt(const std::string& text, const SVGenericRect<int>& where);
    // Takes the prompt down; this base does nothing.
    virtual void HideMacroPrompt();
};
