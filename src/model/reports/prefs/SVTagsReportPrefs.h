#pragma once

#include "model/reports/prefs/SVReportPrefsRecord.h"

#include <cstdint>

// The tags report's choices ("TarT"): the layout (1 by scene, 2 by tag) and whether scene lines
// are written. Stored as the layout, then the flag when there is one; no element formats (the
// tags report always writes in "Courier Scrivora").
class SVTagsReportPrefs : public SVReportPrefsRecord {
public:
    static constexpr std::int32_t kByScene = 1;
    static constexpr std::int32_t kByTag = 2;

    SVTagsReportPrefs();
    ~SVTagsReportPrefs() override;

    std::int32_t GetReportFormat() const { return mReportFormat; }
    void SetReportFormat(std::int32_t value) { mReportFormat = value; }
    bool GetIncludeSceneHeadings() const { return mIncludeSceneHeadings; }
    void SetIncludeSceneHeadings(int value) { mIncludeSceneHeadings = value != 0; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    std::int32_t mReportFormat = kByScene;
    bool mIncludeSceneHeadings = false;
};
