#pragma once

#include "core/geometry/SVGenericRange.h"

class SVSPText;

// What the track-changes commands ask of the tracked-change popover of the focused script view:
// whether it shows a change, that change's range (and, for a change inside a dual dialogue, its
// range in the dual dialogue's own positions), navigation to the next or previous change, which
// selects the change, scrolls to it and shows the popover for it, and hiding it once a command
// has resolved changes. SVTrackChangesPopoverControllerLink answers it for a popover controller.
class SVTrackChangesPopoverLink {
public:
    SVTrackChangesPopoverLink() = default;
    SVTrackChangesPopoverLink(const SVTrackChangesPopoverLink&) = default;
    SVTrackChangesPopoverLink& operator=(const SVTrackChangesPopoverLink&) = default;
    virtual ~SVTrackChangesPopoverLink() = default;

    virtual bool IsShown() = 0;
    // {2147483647, 0} when no change is shown.
    virtual SVGenericRange<int> GetChangeRange() = 0;
    virtual SVGenericRange<int> GetInnerRange() = 0;
    virtual void SetChangeRange(const SVGenericRange<int>& range) = 0;
    virtual void Navigate(SVSPText* text, bool backward) = 0;
    virtual void Hide() = 0;
};
