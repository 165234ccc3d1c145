#pragma once

#include <string>
#include <vector>

namespace sv::reports {
// The report texts of the main set from the first index to the last, in order: the options of a
// sort popup.
std::vector<std::string> SortNames(int first, int last);
} // namespace sv::reports
