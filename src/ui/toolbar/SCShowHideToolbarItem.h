#pragma once

#include "ui/toolbar/SCDropDownToolbarItem.h"

// A pop-up of show and hide commands. While its window is shown, each pop-up item is enabled
// when its command id is 0, or when the responder that implements its action validates it (the
// application's veto first); otherwise it is disabled.
class SCShowHideToolbarItem : public SCDropDownToolbarItem {
    Q_OBJECT
public:
    using SCDropDownToolbarItem::SCDropDownToolbarItem;

    void Validate() override;
};
