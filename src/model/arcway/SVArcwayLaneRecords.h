#pragma once

#include "model/arcway/SVArcwayPanel.h"

#include <optional>
#include <string>

class SVArcwayDisplayBoard;
class SVIStream;

// The arguments of the three lane tokens as another writer sends them, read as untrusted data,
// and their replay on the board's lane panel. Each reader starts where the token's arguments
// start (after the token's name and the board's identity) and checks what it reads against the
// board it is meant for: a count no larger than the bytes left can hold, names of valid UTF-8 up
// to SVArcwayPanel::kMaxNameBytes, a lane id, outline levels of 2 to 11 (-1, unset, where an
// edit leaves the level alone), lane indices below the board's outline lane count, and style ids
// that name an element of the script (lanes of a list that name none are dropped). A record that
// fails a check gives no value and the reason in `error`; nothing is changed.
//
//   "OutlineEditorPanelCommand": command, lane index and style id, each a 32-bit int.
//   "OutlineEditorUpdateLane": an SVArcwayPanel::UpdateInfo as a nested record.
//   "OutlineEditorUpdateLanes": a 32-bit count, then each lane as a nested record.
namespace SVArcwayLaneRecords {

struct PanelCommand {
    int command = 0;
    int laneIndex = -1;
    int styleID = 0;
};

// The smallest stored lane: its nested block's length, the id's length and 36 characters, the
// style, the level, and the lengths of the name and the title.
inline constexpr int kMinLaneBytes = 4 + 4 + 36 + 4 + 4 + 4 + 4;

std::optional<PanelCommand> ReadPanelCommand(SVIStream& stream, const SVArcwayDisplayBoard& board, std::string& error);
std::optional<SVArcwayPanel::UpdateInfo> ReadUpdateLane(SVIStream& stream, const SVArcwayDisplayBoard& board,
                                                        std::string& error);
std::optional<SVArcwayPanel::Lanes> ReadUpdateLanes(SVIStream& stream, const SVArcwayDisplayBoard& board,
                                                    std::string& error);

// Whether the name is one of the three lane tokens.
bool IsLaneToken(const std::string& name);

enum class ReplayResult {
    kApplied,   // the edit ran
    kRefused,   // the record was sound but the panel refused the edit (nothing changed)
    kMalformed, // the record failed a check (nothing changed)
};
struct ReplayOutcome {
    ReplayResult result = ReplayResult::kMalformed;
    std::string error;
};

// Reads the arguments of the lane token of that name and replays the edit on the board's panel,
// or on a panel made for the replay when no strip shows the board.
ReplayOutcome Replay(SVArcwayDisplayBoard& board, const std::string& tokenName, SVIStream& arguments);

} // namespace SVArcwayLaneRecords
