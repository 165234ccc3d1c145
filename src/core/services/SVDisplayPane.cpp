#include "core/services/SVDisplayPane.h"

void SVDisplayPane::SetDisplayMode(int) {}

int SVDisplayPane::GetDisplayMode() const { return 0; }

void SVDisplayPane::Activate() {}

bool SVDisplayPane::HasFocus() const { return false; }

SVDisplayPane::RangeList SVDisplayPane::GetSelectedRanges() const { return {}; }

void SVDisplayPane::SelectRanges(const RangeList&) {}

void SVDisplayPane::TakeSelectionFrom(SVDisplayPane& newPane, const SVDisplayPane& oldPane) {
    const RangeList ranges = oldPane.GetSelectedRanges();
    if (!ranges.empty())
        newPane.SelectRanges(ranges);
}
