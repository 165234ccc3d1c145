#include "model/revisions/commands/SVTrackChangesCommand.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/commands/SVTrackChangesFocus.h"

#include <memory>

namespace {

constexpr std::uint8_t kOff = SVChangeTracker::kTrackingOff;
constexpr std::uint8_t kOn = SVChangeTracker::kTrackingOn;
constexpr std::uint8_t kSuspended = SVChangeTracker::kTrackingSuspended;

} // namespace

bool SVTrackChangesCommand::Update(SVCommandUIObject& uiObject) {
    const std::uint8_t state = mDocument ? sv::trackchanges::TrackingState(*mDocument) : kOff;
    const bool checked = state == kOn || state == kSuspended;
    if (mSetsTitle) {
        uiObject.SetTitle(state == kOff ? kTurnOnTitle : state == kOn ? kTurnOffTitle : "");
        if (mSetsState)
            uiObject.SetState(checked ? 1 : 0);
    } else {
        uiObject.SetState(checked ? 1 : 0);
    }
    uiObject.SetEnabled(mDocument && sv::trackchanges::ScriptViewHasFocus(uiObject.GetCommandID()) &&
                        sv::trackchanges::MayToggleTracking(*mDocument));
    return true;
}

bool SVTrackChangesCommand::Execute() {
    // The command road validates before it runs, but a key or a replayed command may not: a guest
    // of a collaboration session never switches tracking.
    if (!mDocument || !sv::trackchanges::MayToggleTracking(*mDocument))
        return true;
    auto* script = dynamic_cast<SVSPDocument*>(mDocument);
    switch (sv::trackchanges::TrackingState(*mDocument)) {
    case kOn:
        if (script && !script->HasTrackedChanges()) {
            script->SetTrackChanges(false, true);
            mDocument->SetModified(true);
            break;
        }
        // The sheet answers after this command is gone, perhaps after the document is: the
        // answer holds the document weakly.
        ShowSheetAlert(std::string(), kTurnOffMessage, kTurnOffInformative, kRejectAllButton, kAcceptAllButton,
                       kCancelButton, true, true, true, mDocument->GetWindow(),
                       [document = mDocument->weak_from_this()](int answer) {
                           if (const std::shared_ptr<SVDocument> held = document.lock())
                               ApplyTurnOffAnswer(*held, answer);
                       });
        break;
    case kOff:
        if (script)
            script->SetTrackChanges(true, false);
        else
            sv::trackchanges::TrackerOf(*mDocument).SetState(kOn);
        mDocument->SetModified(true);
        break;
    default:
        break;
    }
    return true;
}

void SVTrackChangesCommand::ApplyTurnOffAnswer(SVDocument& document, int answer) {
    if (answer != kSheetFirstButton && answer != kSheetSecondButton)
        return;
    if (sv::trackchanges::TrackingState(document) != kOn || !sv::trackchanges::MayToggleTracking(document))
        return;
    const bool accept = answer == kSheetFirstButton;
    if (auto* script = dynamic_cast<SVSPDocument*>(&document))
        script->SetTrackChanges(false, accept);
    else
        // A document that is not a script keeps no tracked changes to resolve.
        sv::trackchanges::TrackerOf(document).SetState(kOff);
    document.SetModified(true);
}
