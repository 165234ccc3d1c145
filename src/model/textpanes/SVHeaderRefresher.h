#pragma once

#include "core/services/loop/SVPeriodicAction.h"

class SCScriptDisplay;

// The one-shot refresh of a script pane's page headers after text changes in revision mode: its
// first tick ends the pane's pending refresh (the timer is released after the tick returns).
class SVHeaderRefresher : public SVPeriodicAction {
public:
    explicit SVHeaderRefresher(SCScriptDisplay& owner) : mOwner(owner) {}

    void TakeAction() override;

private:
    SCScriptDisplay& mOwner;
};
