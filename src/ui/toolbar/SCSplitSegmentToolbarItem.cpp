/*
 * Validates and runs the split commands through the split view's own command factory instead of
 * the focused text view. Both paths look up the split view and create the commands afresh, so no
 * command is kept between a validation and a click.
 */
#include "ui/toolbar/SCSplitSegmentToolbarItem.h"

#include "core/services/commands/SVCommand.h"
#include "model/windows/SVSplitView.h"
#include "model/windows/SVSplitViewCommandFactory.h"
#include "platform/commands/SCSegmentedControlCommandUIObject.h"

#include <memory>

SCSplitSegmentToolbarItem::SCSplitSegmentToolbarItem(SCCommandRoad& road, QObject* parent)
    : SCSegmentedControlToolbarItem(road, QStringLiteral("Split"), {kNotSplit, kStacked, kSideBySide},
                                    Addressing::kByTag, {}, parent) {}

void SCSplitSegmentToolbarItem::Validate() {
    if (!IsInVisibleWindow())
        return;
    SVCommandUIObject control(std::make_shared<SCSegmentedControlCommandUIObject>(GetGroup(), kSideBySide, -1));
    if (IsClipped(control))
        return;
    SVSplitView* split = GetSplitView();
    if (!split)
        return;
    // The ids are wrapped with segment -1, so a segment is found by its tag and this order need
    // not match the order on screen.
    for (const int id : {kSideBySide, kStacked, kNotSplit}) {
        SVCommandUIObject segment(std::make_shared<SCSegmentedControlCommandUIObject>(GetGroup(), id, -1));
        const SVCommand command = split->GetCommandFactory().CreateCommand(id, *split);
        // IsClipped has just enabled every segment, so one whose command the factory cannot supply
        // must be disabled explicitly.
        if (command.IsEmpty())
            segment.SetEnabled(false);
        else
            command.Update(segment);
    }
}

void SCSplitSegmentToolbarItem::SegmentClicked(int position) {
    SVSplitView* split = GetSplitView();
    if (!split)
        return;
    // Positions follow the id list given to the constructor, so position 1 is 50304.
    const int id = GetIDs()[static_cast<std::size_t>(position)];
    const SVCommand command = split->GetCommandFactory().CreateCommand(id, *split);
    if (command.IsEmpty())
        return;
    SVCommandUIObject segment(std::make_shared<SCSegmentedControlCommandUIObject>(GetGroup(), id, -1));
    if (sv::ValidateCommandUIObject(segment, [&command](SVCommandUIObject& item) { return command.Update(item); }))
        command.Execute();
}
