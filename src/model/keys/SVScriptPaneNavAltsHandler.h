#pragma once

#include "model/keys/SVScriptPaneKeyHandlers.h"

// Steps through the alternates of the dialogue line at the caret: "<" shows the previous version,
// ">" the next one. On a line without alternates it leaves the key to the pane's general
// handling, so that a text macro bound to the same key still runs.
class SVScriptPaneNavAltsHandler : public SVScriptPaneKeyHandler {
public:
    using SVScriptPaneKeyHandler::SVScriptPaneKeyHandler;
    bool HandleKey() override;
};
