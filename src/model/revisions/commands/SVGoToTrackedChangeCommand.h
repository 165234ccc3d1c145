#pragma once

#include "core/services/commands/SVCommand.h"

class SVDocument;
class SVSPText;
class SVTrackChangesPopoverLink;

// Script → Next Tracked Change (1110) and Previous Tracked Change (1111): from the change the
// popover shows, or else from the selection, the popover goes to the next (previous) change,
// wrapping at the text's ends, selects it, scrolls to it and shows itself for it. Made for one
// validation or one execution.
class SVGoToTrackedChangeCommand : public SVCommandImp {
public:
    SVGoToTrackedChangeCommand(bool backward, SVDocument* document, SVTrackChangesPopoverLink* popover, SVSPText* text)
        : mBackward(backward), mDocument(document), mPopover(popover), mText(text) {}

    // False without popover or script text, else true.
    bool Execute() override;
    // Enabled in a script document whose focused script text holds a tracked change while
    // tracking is not off.
    bool Update(SVCommandUIObject& uiObject) override;

private:
    bool mBackward;
    SVDocument* mDocument;
    SVTrackChangesPopoverLink* mPopover;
    SVSPText* mText;
};
