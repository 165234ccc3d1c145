#pragma once

#include "model/scripttext/SVSPTextUndoMakers.h"

namespace sv::tracking {

// Adds the makers of the revision undo steps to a script text's table: the active revision set
// (27) and the tracking steps (1100, 1101, 1106, 1107). A code that already has a maker keeps it.
void AttachTrackedChanges(SVSPTextUndoMakers& makers);

} // namespace sv::tracking
