/*
 * Decides what a read-only script's pane gets for each command id. Create tries the view modes
 * first, then the ids that change text, and hands only the remainder to the inherited factory, so
 * a disabled id never reaches code that would make a working command.
 */
#include "model/textcommands/SVSecureScriptPaneCommandFactory.h"

#include "model/keys/SVTextPane.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"

#include <memory>

namespace {

struct IdRange {
    int first;
    int last;
};

// Cut, copy, paste, clear; insert non-speaking character; edit and make dual dialogue; paste with
// images; replace with a suggestion; delete a repeated word; capitalise; replace.
constexpr IdRange kTextChangingIds[] = {{12, 15}, {1211, 1211}, {5008, 5009}, {5013, 5013}, {1250, 1259},
                                        {10002, 10002}, {10004, 10004}, {1406, 1406}};

int ViewModeOf(int commandID)
{
    switch (commandID) {
    case 7102:
        return 0;
    case 50308:
        return 1;
    case 50309:
        return 2;
    default:
        // Mode 0 is a real mode, so Create tests for zero or more and not for a nonzero value.
        return -1;
    }
}

} // namespace

bool SVSecureScriptPaneCommandFactory::ChangesText(int commandID)
{
    for (const IdRange& range : kTextChangingIds) {
        // Both ends belong to the range: 12 and 15 match {12, 15}, 16 does not.
        if (commandID >= range.first && commandID <= range.last)
            return true;
    }
    return false;
}

SVCommand SVSecureScriptPaneCommandFactory::Create(int commandID, SVTextPane& pane)
{
    if (const int viewMode = ViewModeOf(commandID); viewMode >= 0)
        return SVCommand(std::make_shared<SVDisabledChangeDisplayModeCommand>(&pane, viewMode));
    if (ChangesText(commandID))
        return SVCommand(std::make_shared<SVDisabledCommand>());
    return SVScriptPaneCommandFactory::Create(commandID, pane);
}
