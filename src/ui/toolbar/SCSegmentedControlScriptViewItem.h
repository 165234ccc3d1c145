#pragma once

#include "ui/toolbar/SCSegmentedControlToolbarItem.h"

class QObject;

// The script view segments, by index: normal view 50309, page view 7102 and speed view 50308.
// With a first responder that is not a text view the segments are only deselected: the control
// stays enabled.
class SCSegmentedControlScriptViewItem : public SCSegmentedControlToolbarItem {
    Q_OBJECT
public:
    static constexpr char kAction[] = "processViewSegmentedControl:";

    explicit SCSegmentedControlScriptViewItem(SCCommandRoad& road, QObject* parent = nullptr);

    void Validate() override { ValidateWithTextView(false); }

protected:
    int CommandOfClick(int position) const override;
};

namespace sv::ui::toolbar {
// The view mode command of a control: for a button group with a checked segment, segment 0, 1
// and 2 give 50309, 7102 and 50308 and any other segment 0; for an action (a menu item) its
// command id; for anything else 0.
int ViewModeCommandOfSender(const QObject* sender);
} // namespace sv::ui::toolbar
