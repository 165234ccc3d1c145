/*
 * Keeps the boards' zoom ladder and answers questions about it. The lookups by command id share
 * one search, while the steps up and down and the range walk the levels as they stand. Those last
 * depend on the table staying in ascending order of percent.
 */
#include "model/boards/commands/SVBoardZoomTable.h"

#include <algorithm>

namespace sv::boardzoom {

const std::vector<SVZoomLevel>& GetZoomLevels()
{
    static const std::vector<SVZoomLevel> levels{
        {13121, "5%", 5.0},     {13122, "25%", 25.0},   {13123, "50%", 50.0},
        {13124, "75%", 75.0},   {13125, "100%", 100.0}, {13126, "150%", 150.0},
        {13127, "200%", 200.0}, {13128, "250%", 250.0}, {13129, "300%", 300.0},
    };
    return levels;
}

namespace {

// The pointer stays good after the call because it points into the static table, which is never
// changed once built.
const SVZoomLevel* Find(int commandID)
{
    const std::vector<SVZoomLevel>& levels = GetZoomLevels();
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [commandID](const SVZoomLevel& level) { return level.commandID == commandID; });
    return found == levels.end() ? nullptr : &*found;
}

} // namespace

double GetZoomPercent(int commandID)
{
    const SVZoomLevel* level = Find(commandID);
    return level ? level->percent : 100.0;
}

std::string GetZoomTitle(int commandID)
{
    const SVZoomLevel* level = Find(commandID);
    return level ? level->title : "100%";
}

bool IsZoomCommand(int commandID) { return Find(commandID) != nullptr; }

// Keeps the last level that passes, which is the nearest one only because the levels ascend: 110
// gives 100, 400 gives 300, and 5 stays 5.
double GetNextLowerZoom(double percent)
{
    double lower = percent;
    for (const SVZoomLevel& level : GetZoomLevels()) {
        if (level.percent < percent)
            lower = level.percent;
    }
    return lower;
}

// The first level above is the nearest: 110 gives 150, while 300 or more comes back unchanged.
double GetNextHigherZoom(double percent)
{
    for (const SVZoomLevel& level : GetZoomLevels()) {
        if (level.percent > percent)
            return level.percent;
    }
    return percent;
}

std::pair<double, double> GetZoomRange()
{
    static const std::pair<double, double> range{GetZoomLevels().front().percent, GetZoomLevels().back().percent};
    return range;
}

} // namespace sv::boardzoom
