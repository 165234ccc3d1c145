#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

class SVTagScript;

// The navigator window as the tag model reaches it: the navigator installs its window here when
// it is made. Without one, nothing is shown or redrawn (GetNavigatorWindowInterface answers null).
class SVCustomNavWindowInterface : public SVAbstractSingleton<SVCustomNavWindowInterface> {
public:
    // Shows the tab with the identifier ("NavDynScenes" …), showing and activating the window as
    // asked.
    virtual void ShowNavigatorTab(const std::string& tabIdentifier, bool show, bool activate) = 0;
    // Redraws the script's text when that script is not the front script (whose views redraw on
    // their own).
    virtual void RedrawScriptText(SVTagScript& script) = 0;
};

// The installed navigator window; null when none is installed or after shut-down.
SVCustomNavWindowInterface* GetNavigatorWindowInterface();
