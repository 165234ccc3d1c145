#pragma once

#include "model/revisions/commands/SVAcceptAllTrackedChangesCommand.h"

// Script → Reject All Tracked Changes (1106): as accepting all, but every insertion goes and every
// deletion stays as plain text.
class SVRejectAllTrackedChangesCommand : public SVAcceptAllTrackedChangesCommand {
public:
    using SVAcceptAllTrackedChangesCommand::SVAcceptAllTrackedChangesCommand;

    bool Execute() override { return ResolveAll(false); }
};
