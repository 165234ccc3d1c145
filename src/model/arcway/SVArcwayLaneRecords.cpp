/*
 * Turns the arguments of the lane tokens into checked values and hands these to the board's panel.
 * Replay picks the reader by token name, and the panel is called only when that reader returned a
 * value. The readers share the same helpers for lanes and style ids and run inside one guard that
 * turns a stream exception into an ordinary error. They only read from the board, so a failed
 * check leaves it as it was.
 */
#include "model/arcway/SVArcwayLaneRecords.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVEncodings.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayPanelSupport.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"

namespace {

using Lanes = SVArcwayPanel::Lanes;
using UpdateInfoType = SVArcwayPanel::UpdateInfoType;

int OutlineLaneCount(const SVArcwayDisplayBoard& board)
{
    return sv::arcwaypanel::OutlineCount(board.GetLanes());
}

// A board without a script names no element, so each non-zero style id is refused there.
bool NamesElement(const SVArcwayDisplayBoard& board, int styleID)
{
    const SVScript* script = board.GetArcwayScript();
    return script && sv::arcwaypanel::ElementForStyle(script->GetElementList(), styleID) != nullptr;
}

// The limit counts bytes, not characters: 128 letters of two bytes each make 256 and fail.
bool IsSoundLaneText(const std::string& text)
{
    return text.size() <= SVArcwayPanel::kMaxNameBytes && sv::IsValidUTF8(text);
}

// The checks every lane from another writer passes, apart from its style; the reason otherwise.
std::string CheckPeerLane(const SVArcwayLaneInfo& lane)
{
    if (lane.id.is_nil())
        return "a lane without an id";
    if (!IsSoundLaneText(lane.name) || !IsSoundLaneText(lane.title))
        return "a lane name that is not UTF-8 of at most 255 bytes";
    // Levels 2 and 11 pass, 1 and 12 do not. A level of -1 passes here because a single edit may
    // leave the level alone; ReadUpdateLanes refuses it on its own. The script lane is exempt,
    // since AddScriptLane gives it level 0.
    if (!lane.isScriptLane && lane.level != -1 && (lane.level < 2 || lane.level > SVArcwayPanel::kHighestLevel))
        return "a lane level outside 2 to 11";
    return {};
}

// Runs a reader and returns its optional. Only SVException becomes an error text; other exceptions
// pass through to the caller.
template <class Read>
auto ReadGuarded(std::string& error, Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const SVException&) {
        error = "a record cut short or longer than its data";
    }
    return std::nullopt;
}

} // namespace

namespace SVArcwayLaneRecords {

std::optional<PanelCommand> ReadPanelCommand(SVIStream& stream, const SVArcwayDisplayBoard& board, std::string& error)
{
    return ReadGuarded(error, [&]() -> std::optional<PanelCommand> {
        // Three 32-bit ints take 12 bytes. Bytes after them are not looked at.
        if (stream.GetBytesLeft() < 12) {
            error = "a panel command needs its command, lane index and style id";
            return std::nullopt;
        }
        PanelCommand command;
        stream.ReadInt(command.command);
        stream.ReadInt(command.laneIndex);
        stream.ReadInt(command.styleID);
        // Counts the script lane too: with two outline lanes and a script lane, index 2 passes
        // here, while ReadUpdateLane stops at 1.
        if (command.laneIndex < 0 || command.laneIndex >= static_cast<int>(board.GetLanes().size())) {
            error = "a lane index the board has no lane for";
            return std::nullopt;
        }
        // Style id 0 stands for no element and skips the lookup.
        if (command.styleID != 0 && !NamesElement(board, command.styleID)) {
            error = "a style id that names no element";
            return std::nullopt;
        }
        return command;
    });
}

std::optional<SVArcwayPanel::UpdateInfo> ReadUpdateLane(SVIStream& stream, const SVArcwayDisplayBoard& board,
                                                        std::string& error)
{
    return ReadGuarded(error, [&]() -> std::optional<SVArcwayPanel::UpdateInfo> {
        // A cheap lower bound before the nested read; a record that is long enough but still cut
        // short is caught by the guard.
        if (stream.GetBytesLeft() < kMinLaneBytes) {
            error = "a lane edit shorter than its lane";
            return std::nullopt;
        }
        SVArcwayPanel::UpdateInfo info;
        stream.ReadObject(info);
        if (info.type != UpdateInfoType::kReplaceElement && info.type != UpdateInfoType::kEditInPlace) {
            error = "a lane edit of an unknown type";
            return std::nullopt;
        }
        if (info.laneIndex < 0 || info.laneIndex >= OutlineLaneCount(board)) {
            error = "a lane index below no outline lane";
            return std::nullopt;
        }
        // A sound script lane gives an empty reason, so it needs a message of its own.
        if (std::string reason = CheckPeerLane(info.lane); !reason.empty() || info.lane.isScriptLane) {
            error = reason.empty() ? "a lane edit of the script lane" : reason;
            return std::nullopt;
        }
        if (!NamesElement(board, info.lane.styleID)) {
            error = "a style id that names no element";
            return std::nullopt;
        }
        return info;
    });
}

std::optional<Lanes> ReadUpdateLanes(SVIStream& stream, const SVArcwayDisplayBoard& board, std::string& error)
{
    return ReadGuarded(error, [&]() -> std::optional<Lanes> {
        int count = 0;
        if (stream.GetBytesLeft() < 4) {
            error = "a lane list without its count";
            return std::nullopt;
        }
        stream.ReadInt(count);
        // Checked before the loop so that a huge count is refused at once. Dividing the bytes left
        // avoids the overflow that multiplying the count could bring: with 150 bytes left and 60
        // for the smallest lane, a count of 2 passes and 3 fails.
        if (count < 0 || count > stream.GetBytesLeft() / kMinLaneBytes) {
            error = "a lane count larger than its data can hold";
            return std::nullopt;
        }
        Lanes lanes;
        bool scriptLaneSeen = false;
        for (int i = 0; i < count; ++i) {
            SVArcwayLaneInfo lane;
            stream.ReadObject(lane);
            if (std::string reason = CheckPeerLane(lane); !reason.empty()) {
                error = reason;
                return std::nullopt;
            }
            // The script lane comes last; the outline lanes are what the list sets.
            if (lane.isScriptLane) {
                scriptLaneSeen = true;
                continue;
            }
            if (scriptLaneSeen) {
                error = "an outline lane after the script lane";
                return std::nullopt;
            }
            // The list sets whole lanes, so the unset level that CheckPeerLane lets through has no
            // meaning here.
            if (lane.level == -1) {
                error = "an outline lane without a level";
                return std::nullopt;
            }
            if (NamesElement(board, lane.styleID))
                lanes.push_back(std::move(lane));
        }
        // Dropped lanes and script lanes count towards the total, so a list holding just a script
        // lane is refused. A count of 0 is sound and gives an empty list.
        if (count > 0 && lanes.empty()) {
            error = "a lane list of which no lane names an element";
            return std::nullopt;
        }
        return lanes;
    });
}

bool IsLaneToken(const std::string& name)
{
    return name == SVArcwayPanel::kPanelCommandToken || name == SVArcwayPanel::kUpdateLaneToken ||
           name == SVArcwayPanel::kUpdateLanesToken;
}

ReplayOutcome Replay(SVArcwayDisplayBoard& board, const std::string& tokenName, SVIStream& arguments)
{
    // The outcome starts as malformed, so the early returns below need to supply only the error
    // text.
    ReplayOutcome outcome;
    std::shared_ptr<SVArcwayPanel> panel = board.GetPanel();
    // The board has to be owned by a shared_ptr already, or shared_from_this throws.
    if (!panel)
        panel = SVArcwayPanel::Create(std::static_pointer_cast<SVArcwayDisplayBoard>(board.shared_from_this()));
    bool applied = false;
    if (tokenName == SVArcwayPanel::kPanelCommandToken) {
        const std::optional<PanelCommand> command = ReadPanelCommand(arguments, board, outcome.error);
        if (!command)
            return outcome;
        applied = panel->ReplayPanelCommand(command->command, command->laneIndex, command->styleID);
    } else if (tokenName == SVArcwayPanel::kUpdateLaneToken) {
        const std::optional<SVArcwayPanel::UpdateInfo> info = ReadUpdateLane(arguments, board, outcome.error);
        if (!info)
            return outcome;
        applied = panel->ReplayUpdateLane(*info);
    } else if (tokenName == SVArcwayPanel::kUpdateLanesToken) {
        const std::optional<Lanes> lanes = ReadUpdateLanes(arguments, board, outcome.error);
        if (!lanes)
            return outcome;
        applied = panel->ReplayUpdateLanes(*lanes);
    } else {
        outcome.error = "no lane token";
        return outcome;
    }
    // The record has passed its checks by now, so a failure from here on is the panel's refusal
    // and not a malformed record.
    outcome.result = applied ? ReplayResult::kApplied : ReplayResult::kRefused;
    if (!applied)
        outcome.error = "the panel refused the edit";
    return outcome;
}

} // namespace SVArcwayLaneRecords
