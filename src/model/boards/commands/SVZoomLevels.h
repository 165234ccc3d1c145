#pragma once

#include <string>
#include <utility>
#include <vector>

// The zoom levels of the boards' zoom commands, by command id: 13121 to 13129 for 5 %, 25 %,
// 50 %, 75 %, 100 %, 150 %, 200 %, 250 % and 300 %. Built once.
struct SVZoomLevel {
    int commandID;
    std::string title;
    double percent;
};

namespace sv::zoom {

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

} // namespace sv::zoom
