#pragma once

#include "model/navigator/SVNavigatorWindowFactory.h"

// The navigator window factory of the Qt program: the older navigator object's window is the
// live tabbed navigator palette (SCCustomNavWindow), made when it is not there yet, so its
// bottom panes, the colour message and the edit-save flag reach the window the writer sees.
class SCNavigatorWindowFactory : public SVNavigatorWindowFactory {
public:
    // The live navigator window; null when none is installed.
    SVNavigatorWindow* GetNavigatorWindow() override;
};
