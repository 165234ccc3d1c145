#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/commands/SVCommand.h"

class SVDocument;
class SVSPText;
class SVTrackChangesPopoverLink;

// Script → Accept Tracked Change (1107): accepts the change the tracked-change popover shows, or
// else the change that the one character after the caret belongs to, as one undo step (accepting
// an insertion keeps its text unmarked, accepting a deletion removes its text). A non-empty
// selection names no change. Validation passes neither popover nor text; execution those of the
// focused script view. Made for one validation or one execution.
class SVAcceptTrackedChangeCommand : public SVCommandImp {
public:
    SVAcceptTrackedChangeCommand(SVDocument* document, bool enableWhileTracking, SVTrackChangesPopoverLink* popover,
                                 SVSPText* text)
        : mDocument(document), mEnableWhileTracking(enableWhileTracking), mPopover(popover), mText(text) {}

    // True when a change was resolved, false when there was nothing to act on.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    // The range accept and reject act on: the popover's change while it is shown, else the whole
    // tracked change after an empty selection's caret; {2147483647, 0} when there is none.
    static SVGenericRange<int> GetCommandRange(SVTrackChangesPopoverLink* popover, SVSPText* text);
    // Whether accept and reject are available: with tracking on, a tracked character after the
    // caret of the document's script text and the script view focused (or, with the flag, tracking
    // on alone); never without an active display.
    static bool ShouldEnableCommand(SVDocument* document, bool enableWhileTracking);

protected:
    bool Resolve(bool accept);

private:
    SVDocument* mDocument;
    bool mEnableWhileTracking;
    SVTrackChangesPopoverLink* mPopover;
    SVSPText* mText;
};
