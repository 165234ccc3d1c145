#include "ui/toolbar/SCAlignmentToolbarItem.h"

SCAlignmentToolbarItem::SCAlignmentToolbarItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("Alignment"), {412, 413, 414, 415}, Addressing::kByTag,
                                    kAction, parent) {}
