#pragma once

#include <string>
#include <utility>
#include <vector>

// The zoom levels of the boards' zoom commands, in percent of a board's natural size, by command
// id: 13121 to 13129 for 5 %, 25 %, 50 %, 75 %, 100 %, 150 %, 200 %, 250 % and 300 % (the text
// panes' ladder, sv::zoom, gives the same ids other steps). Built once.
struct SVZoomLevel {
    int commandID;
    std::string title;
    double percent;
};

namespace sv::boardzoom {

inline constexpr int kFirstZoomCommand = 13121;
inline constexpr int kLastZoomCommand = 13129;

const std::vector<SVZoomLevel>& GetZoomLevels();
// 100 % and "100%" for an id that is no zoom command.
double GetZoomPercent(int commandID);
std::string GetZoomTitle(int commandID);
bool IsZoomCommand(int commandID);
// The nearest level below (above) the percent; the percent itself when there is none.
double GetNextLowerZoom(double percent);
double GetNextHigherZoom(double percent);
// The first and the last level.
std::pair<double, double> GetZoomRange();

} // namespace sv::boardzoom
