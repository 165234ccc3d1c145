#pragma once

#include "ui/toolbar/SCSegmentedControlToolbarItem.h"

// The text style segments, by index: bold 402, italic 403, underline 404, all capitals 1906 and
// strike-out 1903, which may be on together. With a first responder that is not a text view the
// control is disabled with no segment on; a veto of 402 disables it without asking any segment.
class SCSegmentedControlStyleItem : public SCSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr char kAction[] = "setStyle:";

    explicit SCSegmentedControlStyleItem(SCCommandRoad& road, QObject* parent = nullptr);

    void Validate() override { ValidateWithTextView(true); }
};
