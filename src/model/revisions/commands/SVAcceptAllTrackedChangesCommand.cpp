/*
 * Accepts or rejects all tracked changes of a script text through one shared routine, ResolveAll,
 * whose flag picks the direction.
 */
#include "model/revisions/commands/SVAcceptAllTrackedChangesCommand.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/commands/SVTrackChangesFocus.h"
#include "model/revisions/commands/SVTrackChangesIDs.h"
#include "model/scripttext/SVSPText.h"

bool SVAcceptAllTrackedChangesCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(mDocument && sv::trackchanges::TrackingState(*mDocument) == SVChangeTracker::kTrackingOn &&
                        sv::trackchanges::ScriptViewHasFocus(uiObject.GetCommandID()));
    return true;
}

bool SVAcceptAllTrackedChangesCommand::ResolveAll(bool accept) {
    // The cast gives null for a null document as well as for one of another type, so both end at
    // the early return, before an undo step is opened.
    auto* script = dynamic_cast<SVSPDocument*>(mDocument);
    const std::shared_ptr<SVSPText> text = script ? script->GetScriptText() : nullptr;
    if (!text)
        return true;
    // Must stay in scope until the changes are made, so that they are recorded as one step; it is
    // destroyed before the text pointer above it.
    const SVUndoRecordingScope step(
        text.get(), ToInt(accept ? SVTrackChangesUndoKind::kAcceptAll : SVTrackChangesUndoKind::kRejectAll));
    const SVRangeSpec whole(0, text->GetTextSize());
    if (accept)
        text->AcceptTrackedChanges(whole);
    else
        text->RejectTrackedChanges(whole);
    return true;
}
