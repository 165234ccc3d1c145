#pragma once

#include "model/textcommands/SVScriptPaneCommandFactory.h"

// The command factory of a read-only script's pane: the view modes show the mode in use but are
// disabled, and every id that changes the text is disabled whatever a factory below would make
// for it (cut, copy, paste, clear, the dual dialogue, non-speaking characters, pasted images,
// spelling suggestions and corrections, replace). Find, learn, ignore and select all come from
// the script pane's factory as they are.
class SVSecureScriptPaneCommandFactory : public SVScriptPaneCommandFactory {
public:
    SVCommand Create(int commandID, SVTextPane& pane) override;

    // Whether the id changes the text, and so is disabled for a read-only script.
    static bool ChangesText(int commandID);
};
