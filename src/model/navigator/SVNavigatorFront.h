#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"

class SVScript;

// The navigator's view of the front window, through the display manager: null without one.
namespace sv::navigator {

inline SVDisplayMgr* Displays()
{
    return SVDisplayMgr::GetInstance().get();
}

inline SVScript* FrontScript()
{
    SVDisplayMgr* displays = Displays();
    return displays ? displays->GetFrontScript() : nullptr;
}

// The active pane of the front window as a pane of the kind; null when it is not one.
template <class Pane>
Pane* ActivePaneAs()
{
    SVDisplayMgr* displays = Displays();
    return displays ? dynamic_cast<Pane*>(displays->GetActivePane()) : nullptr;
}

} // namespace sv::navigator
