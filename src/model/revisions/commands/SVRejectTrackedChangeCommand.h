#pragma once

#include "model/revisions/commands/SVAcceptTrackedChangeCommand.h"

// Script → Reject Tracked Change (1108): as accepting, on the same range, but rejecting an
// insertion removes its text and rejecting a deletion keeps its text unmarked.
class SVRejectTrackedChangeCommand : public SVAcceptTrackedChangeCommand {
public:
    using SVAcceptTrackedChangeCommand::SVAcceptTrackedChangeCommand;

    bool Execute() override { return Resolve(false); }
};
