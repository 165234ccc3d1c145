/*
 * Gathers the conditions that the track-changes commands test when they are validated or run.
 * Focus, command veto and collaboration are looked up afresh on each call and nothing is cached,
 * so an answer holds only for that moment.
 */
#include "model/revisions/commands/SVTrackChangesFocus.h"

#include "core/services/app/SVApp.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

namespace sv::trackchanges {

SVSPText* FocusedScriptText() {
    const auto& displays = SVDisplayMgr::GetInstance();
    if (!displays || !displays->GetActivePane())
        return nullptr;
    SVTextDisplay* focused = displays->GetFocusedTextDisplay();
    return focused ? dynamic_cast<SVSPText*>(focused->GetText()) : nullptr;
}

bool IsCommandBlocked(int commandID) {
    SVApp* app = SVApp::GetInstance();
    return app && app->IsCommandBlocked(commandID);
}

bool ScriptViewHasFocus(int commandID) {
    // There is no navigator palette yet, so its window is never the key window.
    return FocusedScriptText() && !IsCommandBlocked(commandID);
}

SVChangeTracker& TrackerOf(SVDocument& document) { return document; }

std::uint8_t TrackingState(const SVDocument& document) {
    return static_cast<const SVChangeTracker&>(document).GetState();
}

// Without a collaboration object, or for a document outside the session, switching is allowed; a
// session document needs this program to be the host.
bool MayToggleTracking(const SVDocument& document) {
    const auto& collaboration = SVCollabFactory::GetInstance();
    return !collaboration || !collaboration->IsSessionDocument(&document) || collaboration->IsHostingSession();
}

// The caret needs a character after it: in a text of 10, a caret at 5 tests {5, 6}, while a caret
// at 10 answers false. An unresolved start from the expansion means that character carries no
// tracked change.
bool IsTrackedAfterCaret(const SVSPText& text) {
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    if (selection.start < selection.end || selection.start < 0 || selection.start >= text.GetTextSize())
        return false;
    return text.ExpandTrackedRange({selection.start, selection.start + 1}, nullptr).start != kUnresolvedRangeStart;
}

} // namespace sv::trackchanges
