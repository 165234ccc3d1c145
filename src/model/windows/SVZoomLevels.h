#pragma once

#include <string>

// The ladder of the nine zoom steps that the zoom commands, the zoom slider, the zoom placard and
// pinch zooming share. A zoom value is an integer on a scale where 1000 is the text's natural
// size; the steps and their labels:
//
//   index  0      1      2       3       4       5       6       7       8
//   value  714    857    1000    1285    1571    1857    2000    2429    2857
//   label  "75%"  "90%"  "100%"  "125%"  "150%"  "175%"  "200%"  "250%"  "300%"
//   id     13121  13122  13123   13124   13125   13126   13127   13128   13129
//
// (75% is 714, not 750: the values are not the labels times ten.)
namespace sv::zoom {

inline constexpr int kStepCount = 9;
inline constexpr int kNaturalZoom = 1000;
inline constexpr int kFirstZoomCommand = 13121;
inline constexpr int kLastZoomCommand = 13129;

// The step a value falls on (below 785 step 0, below 928 step 1, … at or above 2625 step 8).
int ZoomIndexOfValue(int zoomValue);
// The label's number (75 … 300) of that step.
int ZoomPercentOfValue(int zoomValue);
// The zoom value of the step a percentage falls on (79 or less 714, … above 263 2857).
int SnapToZoomLevel(int percent);
// The step's label; empty outside 0-8.
std::string ZoomLabelOfIndex(int index);
// The zoom value of a zoom command 13121-13129; 0 for any other id.
int ZoomValueOfCommand(int commandID);
// The zoom value of a step; 1000 outside 0-8.
int ZoomValueOfIndex(int index);
// The next larger step; the value itself on the last step and off the ladder.
int NextZoomValue(int zoomValue);
// The next smaller step; off the ladder the largest step below the value (a pinch or slider
// value zooms out to the step beneath it); the value itself on the first step or below it.
int PreviousZoomValue(int zoomValue);

} // namespace sv::zoom
