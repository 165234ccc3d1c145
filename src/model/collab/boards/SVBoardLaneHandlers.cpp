// The replay of the Arcway's lane commands: "OutlineEditorPanelCommand",
// "OutlineEditorUpdateLane" and "OutlineEditorUpdateLanes". The Arcway reads each record as
// untrusted data (a lane list bounded by the bytes left, a lane index below the lane count, a
// panel command of the panel's own table, style ids of the script's elements) before its panel
// runs it; a record that fails drops the command.
#include "model/collab/boards/SVBoardReplayHandlers.h"

#include "model/collab/boards/SVDisplayBoardCollabCmdDelegate.h"
#include "model/collab/scripttext/SVCollabCommandArgs.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayLaneRecords.h"

void SVBoardReplayHandlers::InstallLaneHandlers(SVDisplayBoardCollabCmdDelegate& d)
{
    SVDisplayBoardCollabCmdDelegate* self = &d;
    for (const std::string* name : {&kRemoteCommandOutlineEditorPanelCommand, &kRemoteCommandOutlineEditorUpdateLane,
                                    &kRemoteCommandOutlineEditorUpdateLanes}) {
        d.Register(*name, [self, name] {
            const Replay r = Current(*self);
            auto* arcway = dynamic_cast<SVArcwayDisplayBoard*>(&r.board);
            if (!arcway)
                throw SVCollabCommandRejected("a lane command addresses a board without lanes");
            const SVArcwayLaneRecords::ReplayOutcome outcome = SVArcwayLaneRecords::Replay(*arcway, *name, *r.state.stream);
            if (outcome.result == SVArcwayLaneRecords::ReplayResult::kMalformed)
                throw SVCollabCommandRejected("a lane command does not fit the Arcway: " + outcome.error);
            // A lane edit the panel refused changed nothing and goes no further.
            if (outcome.result == SVArcwayLaneRecords::ReplayResult::kRefused) {
                self->Drop("the Arcway refused a lane edit");
                r.Skip();
            }
        });
    }
}
