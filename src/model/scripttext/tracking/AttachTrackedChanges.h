#pragma once

class SVSPText;

namespace sv::tracking {

// Registers the revision undo steps in the script text's undo table: the active revision set
// (27) and the tracking steps (1100, 1101, 1106, 1107). A code that already has a maker keeps it.
void AttachTrackedChanges(SVSPText& text);

} // namespace sv::tracking
