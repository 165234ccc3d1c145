#pragma once

#include "ui/toolbar/SCSegmentedControlToolbarItem.h"

// The split segments of a script window: not split 50306, stacked 50304 and side by side 50305,
// each segment carrying its command id as its tag. Validation: nothing while the window is
// hidden; a veto of 50305 disables the control with no segment on; otherwise the window's split
// view validates 50305, 50304 and 50306 in that order, the command that reports itself on
// selecting its segment. A click runs the segment's command on that split view.
class SCSplitSegmentToolbarItem : public SCSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr int kNotSplit = 50306;
    static constexpr int kStacked = 50304;
    static constexpr int kSideBySide = 50305;

    explicit SCSplitSegmentToolbarItem(SCCommandRoad& road, QObject* parent = nullptr);

    void Validate() override;

protected:
    void SegmentClicked(int position) override;
};
