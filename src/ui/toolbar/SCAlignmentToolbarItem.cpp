/*
 * Ties the "Alignment" segment table to the one action its segments share, addressed by tag.
 */
#include "ui/toolbar/SCAlignmentToolbarItem.h"

SCAlignmentToolbarItem::SCAlignmentToolbarItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("Alignment"), TableIDs("Alignment"), Addressing::kByTag,
                                    kAction, parent) {}
