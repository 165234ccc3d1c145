/*
 * Turns a command id into a command object for one scene pane by passing it through a fixed series
 * of tests. The null pane is dealt with first, then refusal, then the pane's own command ids, then
 * the scene colour range. The order matters because the first test that matches decides the
 * answer, so an id in the refused table is disabled even if a later case would match it. The
 * factory keeps no state, and each call builds a new command.
 */
#include "model/panes/SVScenePaneCommandFactory.h"

#include "model/panes/SVScenePane.h"
#include "model/panes/commands/SVInsertScenePaneNonSpeakingCharacterCommand.h"
#include "model/panes/commands/SVSceneColorCommand.h"
#include "model/panes/commands/SVScenePaneCommands.h"

#include <algorithm>
#include <array>

namespace {

// Sorted, so that a look-up is a binary search.
constexpr std::array<int, 101> kRefusedIDs = {
    -10682372, -10682371, -10682370, -10682369, -9371654, -9371653, -9371652, -9371651, -9371650, -9371649,
    402, 403, 404, 412, 413, 414, 415, 1101, 1102, 1103, 1201, 1203, 1204, 1205, 1206, 1300, 1301, 1302, 1304, 1306,
    1308, 1313, 1400, 1401, 1405, 1406, 1410, 1412, 1413, 1414, 1415, 1421, 1423, 1449, 1450, 1500, 1501, 1503, 1903,
    2000, 2001, 2003, 2101, 2200, 2201, 2202, 2203, 2204, 2205, 2207, 2300, 2302, 2303, 2400, 2402, 2403, 2500, 2501,
    2502, 2503, 2504, 2505, 2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 2615, 2616, 2617, 2618, 2700,
    2701, 2702, 5012, 5013, 13121, 13122, 13123, 13124, 13125, 13126, 13127, 13128, 13129, 32931};

// The binary search in IsRefusedID needs ascending order, so an id inserted out of place stops the
// build instead of being missed at run time.
static_assert(std::is_sorted(kRefusedIDs.begin(), kRefusedIDs.end()));

// Both bounds are inclusive, which makes 19 colour ids. The refused table has 1423 and 1449 on
// either side but nothing in between; an id added there would disable that colour.
constexpr int kFirstColorID = 1424;
constexpr int kLastColorID = 1442;

} // namespace

bool SVScenePaneCommandFactory::IsRefusedID(int commandID)
{
    return std::binary_search(kRefusedIDs.begin(), kRefusedIDs.end(), commandID);
}

SVCommand SVScenePaneCommandFactory::CreateCommand(int commandID, SVScenePane* pane)
{
    if (!pane)
        return SVCommand();
    // A refused id is settled without asking the pane. The read-only test comes before the switch,
    // so it also disables commands that change no text, such as copy and select all.
    if (IsRefusedID(commandID) || pane->IsReadOnly())
        return SVCommand(std::make_shared<SVDisabledCommand>());
    switch (commandID) {
    case SVScenePaneCutCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePaneCutCommand>(*pane));
    case SVScenePaneCopyCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePaneCopyCommand>(*pane));
    case SVScenePaneClearCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePaneClearCommand>(*pane));
    case SVScenePanePasteCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePanePasteCommand>(*pane));
    case SVScenePaneFontCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePaneFontCommand>(*pane));
    case SVScenePaneInsertNewSceneCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePaneInsertNewSceneCommand>(*pane));
    case SVScenePaneSelectAllCommand::kCommandID:
        return SVCommand(std::make_shared<SVScenePaneSelectAllCommand>(*pane));
    case SVInsertScenePaneNonSpeakingCharacterCommand::kCommandID:
        return SVCommand(std::make_shared<SVInsertScenePaneNonSpeakingCharacterCommand>(*pane));
    default:
        break;
    }
    // The id is passed on because one command class serves the whole range: 1424 and 1442 both
    // arrive here, while 1443 is past the end.
    if (commandID >= kFirstColorID && commandID <= kLastColorID)
        return SVCommand(std::make_shared<SVSceneColorCommand>(*pane, commandID));
    return SVCommand();
}
