/*
 * Checks names against the fixed column list and reads event fields without ever adding one.
 */
#include "model/analytics/SVAnalyticsEvent.h"

#include <algorithm>

bool sv::analytics::IsColumnName(const std::string& name) {
    return std::any_of(kColumns.begin(), kColumns.end(), [&](const char* column) { return name == column; });
}

const std::string& sv::analytics::FieldOf(const SVAnalyticsEvent& event, const char* field) {
    // Static, because the returned reference must outlive the call.
    static const std::string empty;
    const auto found = event.find(field);
    return found == event.end() ? empty : found->second;
}
