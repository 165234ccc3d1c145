#pragma once

#include "core/kernel/SVAbstractSingleton.h"

// How the tag model's changes reach the views of tags: the tag display installs its refresher
// here (the front script window's tag lists, its popover and the navigator's tags pane). Without
// one, nothing is refreshed.
class SVTagDisplayRefresher : public SVAbstractSingleton<SVTagDisplayRefresher> {
public:
    virtual void RefreshTagDisplay() = 0;

    // The installed refresher's refresh; nothing without one.
    static void RefreshInstalled();
};
