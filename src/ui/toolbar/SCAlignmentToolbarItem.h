#pragma once

#include "ui/toolbar/SCSegmentedControlToolbarItem.h"

// The paragraph alignment segments, by tag: left 412, centre 413, right 414 and justified 415,
// one on at a time. With a first responder that is not a text view the control is disabled with
// no segment on.
class SCAlignmentToolbarItem : public SCSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr char kAction[] = "changeAlignment:";

    explicit SCAlignmentToolbarItem(SCCommandRoad& road, QObject* parent = nullptr);

    void Validate() override { ValidateWithTextView(true); }
};
