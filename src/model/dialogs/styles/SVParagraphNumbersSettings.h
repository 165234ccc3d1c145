#pragma once

#include <string>

class SVSceneNumberMgr;

// The paragraph numbers dialog's rules apart from its window: offsets edited in inches and kept
// in whole points, and whether the dialog changed the number settings it was opened on.
namespace sv::paragraphnumbers {

double PointsToInches(int points);
// To the nearest point, so that a value the window shows (three decimals) comes back as the
// point it was made from.
int InchesToPoints(double inches);
// "0.750\"".
std::string FormatInches(double inches);
// Scheme, font, the three drawing flags and both offsets agree.
bool SameSettings(const SVSceneNumberMgr& a, const SVSceneNumberMgr& b);

} // namespace sv::paragraphnumbers
