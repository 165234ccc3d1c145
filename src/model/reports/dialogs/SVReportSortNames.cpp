/*
 * Collects consecutive report texts, both ends included, so 94 to 99 gives six.
 */
#include "model/reports/dialogs/SVReportSortNames.h"

#include "model/reports/SVReportTexts.h"

namespace sv::reports {

std::vector<std::string> SortNames(int first, int last) {
    std::vector<std::string> names;
    for (int index = first; index <= last; ++index)
        names.push_back(Text(index));
    return names;
}

} // namespace sv::reports
