#include "ui/toolbar/SCSegmentedControlStyleItem.h"

SCSegmentedControlStyleItem::SCSegmentedControlStyleItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("Style"), {402, 403, 404, 1906, 1903}, Addressing::kByIndex,
                                    kAction, parent) {
    SetSelectsAny(true);
}
