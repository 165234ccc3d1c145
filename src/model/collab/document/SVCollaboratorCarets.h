#pragma once

#include "model/collab/controller/SVSessionUser.h"

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <unordered_map>
#include <memory>

class SVCollabController;
class SVGraphics;
class SVSPText;
class SVSPTextCollabCommandDelegate;
struct galley_rec;
struct t_select;

// The carets of a collaboration session inside the script text: every writer's caret is a
// vertical line 2 points wide, drawn without antialiasing in that writer's colour, from the top
// of the caret's line to the bottom of its style.

// Draws a caret at the selection point (its line and caret position computed from its offset
// first when it is stale) into the document's own port, when the port is set and has a graphics
// context. The caret is kept inside the page area of its line. Nothing otherwise.
void DrawCollaboratorCaret(galley_rec* doc, t_select* selection, std::int16_t verb, const SVColor& colour);

// The caret of another participant of the map: at the end of its script-text selection, clamped
// to the text (the same end the drawn range is tested with), in its first colour. A participant
// that is not in the map, or has no selection, draws nothing. The third value is not read.
using SVParticipantMap = std::unordered_map<std::uint64_t, std::shared_ptr<SVSessionUser>>;
void DrawParticipantCaret(galley_rec* doc, std::uint64_t participant, const SVParticipantMap& participants,
                          int unused = 0);
// The same with the session's participants, from the controller.
void DrawParticipantCaret(galley_rec* doc, std::uint64_t participant, const SVCollabController& controller,
                          int unused = 0);

// The older names of the two.
inline void DrawCollabCaret(galley_rec* doc, t_select* selection, std::int16_t verb, const SVColor& colour)
{
    DrawCollaboratorCaret(doc, selection, verb, colour);
}
inline void DrawCollabUserCaret(galley_rec* doc, std::uint64_t participant, const SVCollabController& controller)
{
    DrawParticipantCaret(doc, participant, controller);
}

// Draws the caret at the text offset (clamped to the text) into the graphics, through the
// text's engine record.
void DrawCaretAtOffset(SVGraphics& graphics, SVSPText& text, int offset, const SVColor& colour);

// Makes the session's carets the text delegate's: the other writers' after each drawn range,
// and the local caret (shown, blinked and hidden as the engine's) in this writer's colour.
void InstallCollaboratorCarets(SVSPTextCollabCommandDelegate& delegate);
