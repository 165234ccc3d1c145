/*
 * Builds the text style segments from the menu table's row and lets several be checked together.
 */
#include "ui/toolbar/SCSegmentedControlStyleItem.h"

SCSegmentedControlStyleItem::SCSegmentedControlStyleItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("Style"), TableIDs("Style"), Addressing::kByIndex,
                                    kAction, parent) {
    SetSelectsAny(true);
}
