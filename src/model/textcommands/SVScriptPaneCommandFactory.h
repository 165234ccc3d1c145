#pragma once

#include "model/textpanes/SVTextPaneCommandFactory.h"

// The command factory of a script text pane: the view modes (7102 page, 50308 speed, 50309
// normal view), the script's paste (14), Insert Non-Speaking Character (1211), the dual dialogue
// (5009 make or expand, 5008 edit) and the find window's Find and Go To tabs (1400, 1406), the
// next and previous revised passage (2205, 2206) and the spelling menu's commands (1250 to 1259, 10000 to 10004), then whatever
// the text pane's factory makes.
class SVScriptPaneCommandFactory : public SVTextPaneCommandFactory {
public:
    SVScriptPaneCommandFactory();

    // Makes every script pane take this factory, or the secure one for a read-only text, when it
    // is given its text.
    static void InstallInScriptPanes();
};
