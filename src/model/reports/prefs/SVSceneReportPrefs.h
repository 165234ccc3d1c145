#pragma once

#include "model/reports/prefs/SVReportPrefsRecord.h"

#include <string>

// The scene report's choices ("ScrT"): the sort order, a localised option text (string 108,
// script order, by default) and whether tags are listed. Stored as the element formats, the
// sort order, then the flag.
class SVSceneReportPrefs : public SVReportPrefsRecord {
public:
    static constexpr int kDefaultSortString = 108;

    SVSceneReportPrefs();
    ~SVSceneReportPrefs() override;

    const std::string& GetSortOrder() const { return mSortOrder; }
    void SetSortOrder(const std::string& order) { mSortOrder = order; }
    bool GetIncludeTags() const { return mIncludeTags; }
    void SetIncludeTags(bool value) { mIncludeTags = value; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    std::string mSortOrder;
    bool mIncludeTags = false;
};
