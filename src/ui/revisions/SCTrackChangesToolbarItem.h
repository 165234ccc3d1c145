#pragma once

#include "ui/toolbar/SCDropDownToolbarItem.h"

#include <QIcon>

// The track-changes pop-up of the toolbar: its items tagged 1109 (track changes) and 1150 show
// the on image while the active document tracks changes and the off image otherwise; the road
// validates the rest as for any pop-up.
class SCTrackChangesToolbarItem : public SCDropDownToolbarItem {
    Q_OBJECT
public:
    static constexpr int kTrackChangesTag = 1109;
    // The second item that follows the tracking state (named by no command of its own).
    static constexpr int kTrackingStateTag = 1150;

    using SCDropDownToolbarItem::SCDropDownToolbarItem;

    // Whether the application's active document tracks changes.
    static bool IsTracking();
    void Validate() override;

    // The project's images of the two states, tinted with the palette's text colour.
    static QIcon OnStateImage();
    static QIcon OffStateImage();
};
