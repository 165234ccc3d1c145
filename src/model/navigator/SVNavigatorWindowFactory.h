#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVNavigatorWindow;

// Gives the older navigator object its window. There is one navigator window in this program:
// the factory answers the live navigator palette's window, so the bottom panes, the colour
// message and the edit-save flag reach the window the writer sees.
class SVNavigatorWindowFactory : public SVAbstractSingleton<SVNavigatorWindowFactory> {
public:
    // The navigator palette's window, made when it is not there yet; null without one.
    virtual SVNavigatorWindow* GetNavigatorWindow();
};
