/*
 * Copies a revision manager's sets and settings into a value of its own and writes them back, for
 * the dialog's apply and undo.
 */
#include "model/revisions/dialog/SVRevisionsState.h"

SVRevisionsState SVRevisionsState::Capture(const SVRevisionMgr& manager)
{
    SVRevisionsState state;
    state.revisions = manager.GetRevisions();
    state.activeIndex = manager.GetStoredActiveRevisionIndex();
    state.location = manager.GetLocation();
    state.revisionMode = manager.GetRevisionMode();
    state.shown = manager.GetRevisionsShown();
    state.showPageColor = manager.GetShowPageColor();
    return state;
}

void SVRevisionsState::RestoreInto(SVRevisionMgr& manager) const
{
    manager.GetRevisions() = revisions;
    manager.SetLocation(location);
    manager.SetRevisionMode(revisionMode);
    manager.SetRevisionsShown(shown);
    manager.SetShowPageColor(showPageColor);
    // The index names a row of the restored list, so the list must be in place first.
    manager.SetActiveRevisionIndex(activeIndex);
}
