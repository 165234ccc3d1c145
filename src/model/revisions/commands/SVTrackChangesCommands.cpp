/*
 * Turns a command id into a new command object that the caller owns. The commands take the
 * document, popover and text as raw pointers, so those must stay valid while the command is used.
 */
#include "model/revisions/commands/SVTrackChangesCommands.h"

#include "model/revisions/commands/SVGoToTrackedChangeCommand.h"
#include "model/revisions/commands/SVRejectAllTrackedChangesCommand.h"
#include "model/revisions/commands/SVRejectTrackedChangeCommand.h"
#include "model/revisions/commands/SVTrackChangesCommand.h"
#include "model/revisions/commands/SVTrackChangesIDs.h"

namespace sv::trackchanges {

std::unique_ptr<SVCommandImp> MakeCommand(int commandID, SVDocument* document, SVTrackChangesPopoverLink* popover,
                                          SVSPText* text) {
    // The enum is based on int, so casting an unknown id is well defined; it matches no case and
    // reaches the null return.
    switch (static_cast<SVTrackChangesCommandID>(commandID)) {
    case SVTrackChangesCommandID::kToggleMenu:
        // The menu item changes its title only, while the toolbar item below also shows a checked
        // state.
        return std::make_unique<SVTrackChangesCommand>(document, true, false);
    case SVTrackChangesCommandID::kToggleToolbar:
        return std::make_unique<SVTrackChangesCommand>(document, true, true);
    case SVTrackChangesCommandID::kAcceptAll:
        return std::make_unique<SVAcceptAllTrackedChangesCommand>(document);
    case SVTrackChangesCommandID::kRejectAll:
        return std::make_unique<SVRejectAllTrackedChangesCommand>(document);
    // No caller enables accept and reject merely because tracking is on.
    case SVTrackChangesCommandID::kAccept:
        return std::make_unique<SVAcceptTrackedChangeCommand>(document, false, popover, text);
    case SVTrackChangesCommandID::kReject:
        return std::make_unique<SVRejectTrackedChangeCommand>(document, false, popover, text);
    case SVTrackChangesCommandID::kNext:
        // The first argument is the direction: false goes forward, true backward.
        return std::make_unique<SVGoToTrackedChangeCommand>(false, document, popover, text);
    case SVTrackChangesCommandID::kPrevious:
        return std::make_unique<SVGoToTrackedChangeCommand>(true, document, popover, text);
    }
    return nullptr;
}

} // namespace sv::trackchanges
