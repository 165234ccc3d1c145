#pragma once

#include "model/scripttext/SVSPTextUndoMakers.h"

namespace sv::alternates {

// Adds the makers of the alternate operations' undo steps (codes 1040 to 1044) to a script
// text's table; a code that has a maker already keeps it.
void AttachAlternates(SVSPTextUndoMakers& makers);

} // namespace sv::alternates
