#pragma once

#include "ui/collab/SCCollabSessionController.h"

#include <vector>

namespace sv::ui {

// What the session window offers: the open documents, then the recent files that are not open,
// the first script chosen; Open... and New From Template... as the File menu has them.
SCCollabSessionController::Source CollabScriptSource();
// File → Collaborate...: nothing while a session runs; otherwise the session window, then the
// hosted script's session or the join.
bool RunCollaborate();

} // namespace sv::ui
