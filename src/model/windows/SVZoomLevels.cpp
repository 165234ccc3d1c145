/*
 * Converts between zoom values, percentages, command ids and step indexes by plain lookups in
 * constant tables that share one index. Values and percentages are matched to a step through
 * separate tables of bounds. Stepping up needs a value that is exactly on the ladder, while
 * stepping down accepts one between steps.
 */
#include "model/windows/SVZoomLevels.h"

#include <array>
#include <cstddef>

namespace sv::zoom {
namespace {

constexpr std::array<int, kStepCount> kValues{714, 857, 1000, 1285, 1571, 1857, 2000, 2429, 2857};
constexpr std::array<int, kStepCount> kPercents{75, 90, 100, 125, 150, 175, 200, 250, 300};
// The first value of each step after the first (the midpoints, rounded as the placard rounds).
constexpr std::array<int, kStepCount - 1> kValueBounds{785, 928, 1142, 1428, 1661, 1875, 2250, 2625};
// The largest percentage of each step but the last.
constexpr std::array<int, kStepCount - 1> kPercentBounds{79, 93, 114, 142, 166, 188, 225, 263};

int StepOf(int zoomValue) {
    int index = 0;
    // A bound belongs to the upper step: 1141 stays on step 2 (100%) and 1142 gives step 3 (125%).
    // The index is tested first because there is one bound fewer than steps.
    while (index < kStepCount - 1 && zoomValue >= kValueBounds[static_cast<std::size_t>(index)])
        ++index;
    return index;
}

int IndexOnLadder(int zoomValue) {
    for (int index = 0; index < kStepCount; ++index) {
        if (kValues[static_cast<std::size_t>(index)] == zoomValue)
            return index;
    }
    return -1;
}

} // namespace

int ZoomIndexOfValue(int zoomValue) { return StepOf(zoomValue); }

int ZoomPercentOfValue(int zoomValue) { return kPercents[static_cast<std::size_t>(StepOf(zoomValue))]; }

int SnapToZoomLevel(int percent) {
    int index = 0;
    // Here a bound belongs to the lower step, hence the strict comparison: 114 gives 1000 and 115
    // gives 1285.
    while (index < kStepCount - 1 && percent > kPercentBounds[static_cast<std::size_t>(index)])
        ++index;
    return kValues[static_cast<std::size_t>(index)];
}

std::string ZoomLabelOfIndex(int index) {
    if (index < 0 || index >= kStepCount)
        return std::string();
    return std::to_string(kPercents[static_cast<std::size_t>(index)]) + "%";
}

int ZoomValueOfCommand(int commandID) {
    if (commandID < kFirstZoomCommand || commandID > kLastZoomCommand)
        return 0;
    return kValues[static_cast<std::size_t>(commandID - kFirstZoomCommand)];
}

int ZoomValueOfIndex(int index) {
    if (index < 0 || index >= kStepCount)
        return kNaturalZoom;
    return kValues[static_cast<std::size_t>(index)];
}

int NextZoomValue(int zoomValue) {
    const int index = IndexOnLadder(zoomValue);
    // A value between steps, such as 1100, comes back unchanged.
    if (index < 0 || index == kStepCount - 1)
        return zoomValue;
    return kValues[static_cast<std::size_t>(index + 1)];
}

int PreviousZoomValue(int zoomValue) {
    // Searching from the top makes the first smaller value the nearest: 1100 gives 1000, and 1000
    // gives 857.
    for (int index = kStepCount - 1; index >= 0; --index) {
        if (kValues[static_cast<std::size_t>(index)] < zoomValue)
            return kValues[static_cast<std::size_t>(index)];
    }
    return zoomValue;
}

} // namespace sv::zoom
