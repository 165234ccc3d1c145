#pragma once

#include "core/services/documents/SVChangeTracker.h"

#include <cstdint>

class SVDocument;
class SVSPText;

// The tests the track-changes commands share.
namespace sv::trackchanges {

// The script text of the focused text pane, when there is an active display and the focused
// text is a script text; else null.
SVSPText* FocusedScriptText();
// Whether the application's command veto blocks the id (during a collaboration session a fixed
// set of ids is).
bool IsCommandBlocked(int commandID);
// The script view has the focus: an active display whose focused text is a script text, the
// navigator palette not the key window, and the command not blocked.
bool ScriptViewHasFocus(int commandID);
// The document's change tracker (a document is one; the name alone is ambiguous in it).
SVChangeTracker& TrackerOf(SVDocument& document);
std::uint8_t TrackingState(const SVDocument& document);
// Whether this program may switch tracking of the document: the document is not the document of
// a running collaboration session, or this program hosts that session.
bool MayToggleTracking(const SVDocument& document);
// Whether the one character after the caret carries a tracked addition or deletion (false with
// a non-empty selection or at the text's end).
bool IsTrackedAfterCaret(const SVSPText& text);

} // namespace sv::trackchanges
