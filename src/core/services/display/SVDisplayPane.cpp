/*
 * Supplies the do-nothing defaults that pane kinds override, and carries a selection from one pane
 * to another using only the virtual range methods, so neither pane needs to know the other's kind.
 */
#include "core/services/display/SVDisplayPane.h"

SVDisplayPane::Kind SVDisplayPane::GetPaneKind() const
{
    return Kind::kOther;
}

void SVDisplayPane::Refresh() {}

void SVDisplayPane::SetDisplayMode(int) {}

int SVDisplayPane::GetDisplayMode() const { return 0; }

void SVDisplayPane::Activate() {}

bool SVDisplayPane::HasFocus() const { return false; }

void SVDisplayPane::SetZoomScale(int) {}

int SVDisplayPane::GetZoomCommandID() const { return 0; }

// Agrees with GetZoomPercent: 1000 thousandths are 100 percent.
int SVDisplayPane::GetZoomScale() const { return 1000; }

void SVDisplayPane::SetZoomPercent(int) {}

// The empty braces take the struct's own defaults, 50 to 300 percent with flags 0.
SVDisplayPane::ZoomLimits SVDisplayPane::GetZoomLimits() const { return {}; }

int SVDisplayPane::GetZoomPercent() const { return 100; }

SVDisplayPane::RangeList SVDisplayPane::GetSelectedRanges() const { return {}; }

void SVDisplayPane::SelectRanges(const RangeList&) {}

void SVDisplayPane::TakeSelectionFrom(SVDisplayPane& newPane, const SVDisplayPane& oldPane) {
    const RangeList ranges = oldPane.GetSelectedRanges();
    if (!ranges.empty())
        newPane.SelectRanges(ranges);
}
