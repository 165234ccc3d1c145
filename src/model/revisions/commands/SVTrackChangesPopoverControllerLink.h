#pragma once

#include "model/revisions/commands/SVTrackChangesPopoverLink.h"

class SVTrackChangesPopoverController;

// The track-changes commands' link to one popover controller (not owned, which outlives the link):
// what the commands ask is answered by the controller itself.
class SVTrackChangesPopoverControllerLink : public SVTrackChangesPopoverLink {
public:
    explicit SVTrackChangesPopoverControllerLink(SVTrackChangesPopoverController& controller)
        : mController(&controller) {}

    bool IsShown() override;
    SVGenericRange<int> GetChangeRange() override;
    SVGenericRange<int> GetInnerRange() override;
    void SetChangeRange(const SVGenericRange<int>& range) override;
    void Navigate(SVSPText* text, bool backward) override;
    void Hide() override;

private:
    SVTrackChangesPopoverController* mController;
};
