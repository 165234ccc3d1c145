#pragma once

#include "ui/collab/SCCollabSessionController.h"

#include <vector>

namespace sv::ui {

// The scripts the session window offers: the open documents, then the recent files that are not
// open; the front one is chosen.
std::vector<SCCollabSessionController::Option> CollabScriptOptions();
// File → Collaborate...: nothing while a session runs; otherwise the session window, then the
// hosted script's session or the join.
bool RunCollaborate();

} // namespace sv::ui
