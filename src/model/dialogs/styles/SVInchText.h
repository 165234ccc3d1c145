#pragma once

#include <string>

// Lengths the style dialogs edit in inches and keep in whole points.
namespace sv::dialogs {

double PointsToInches(int points);
// To the nearest point, so that a value a field shows (three decimals) comes back as the point it
// was made from.
int InchesToPoints(double inches);
// Three decimals and an inch mark: "0.750\"".
std::string FormatInches(double inches);

} // namespace sv::dialogs
