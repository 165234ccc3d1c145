/*
 * Registers all groups of handlers with the delegate and holds the two steps that they share:
 * opening the current command's arguments and bringing a sent range onto the local text.
 */
#include "model/collab/scripttext/SVCollabReplayHandlers.h"

#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/scripttext/SVSPText.h"

void SVCollabReplayHandlers::Install(SVSPTextCollabCommandDelegate& d)
{
    InstallText(d);
    InstallFormats(d);
    InstallDualDialogues(d);
    InstallUndoAndTracking(d);
    InstallNotesAndImages(d);
}

SVGenericRange<int> SVCollabReplayHandlers::Mapped(SVSPTextCollabCommandDelegate& d, const SVGenericRange<int>& range)
{
    const SVGenericRange<int> mapped = d.AdjustRemoteRange(range);
    // The mapped range is checked, not the sent one, whose offsets may refer to an earlier state
    // of the text.
    sv::collab::CheckRange(mapped, d.mText.GetTextSize());
    return mapped;
}

SVCollabCommandArgs SVCollabReplayHandlers::Args(SVSPTextCollabCommandDelegate& d)
{
    // Dereferences the remote state, so it may be called only while a command is being replayed.
    return SVCollabCommandArgs(*d.mRemoteState->stream);
}
