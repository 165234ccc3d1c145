/*
 * Runs a report command in a fixed order: usage event, check for an empty cast, then the dialog
 * through the installed launcher. A kind without an event name stops before anything is recorded.
 */
#include "model/documents/SVReportLauncher.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"

void SVReportLauncher::RunReportCommand(SVSPDocument& document, int kind) {
    const std::string event = sv::reports::UsageEventOf(kind);
    if (event.empty())
        return;
    TrackUsageEvent(event);
    if (kind == sv::reports::kCharacterReport) {
        SVScript* script = document.GetScript();
        // A missing script counts as an empty cast. The event is already recorded when the alert
        // appears.
        if (!script || SVCastListUtils(script).GetScriptCastList().IsEmpty()) {
            ShowAlert(sv::GetString(SVStringID(sv::strings::kScrivoraSet, kNoCharactersAlert)), std::string(), 0);
            return;
        }
    }
    if (const auto& launcher = GetInstance())
        launcher->ShowReportDialog(kind, document.GetWindow(), &document);
}
