#pragma once

#include "model/reports/prefs/SVReportPrefsRecord.h"

#include <string>

// The preferences of a report kind with a sort popup (location, scene, cast): the chosen sort
// order, one of the localised option texts, whose default is a string of the main set.
class SVSortedReportPrefs : public SVReportPrefsRecord {
public:
    const std::string& GetSortOrder() const { return mSortOrder; }
    void SetSortOrder(const std::string& order) { mSortOrder = order; }

protected:
    SVSortedReportPrefs(std::string key, int defaultSortString)
        : SVReportPrefsRecord(std::move(key)), mDefaultSortString(defaultSortString),
          mSortOrder(DefaultText(defaultSortString)) {}
    // The element formats and the sort order back to their defaults.
    void ResetSortedDefaults() {
        ResetElementPrefs();
        ResetSortOrder();
    }
    void ResetSortOrder() { mSortOrder = DefaultText(mDefaultSortString); }
    std::string& SortOrder() { return mSortOrder; }

private:
    int mDefaultSortString;
    std::string mSortOrder;
};
