#pragma once

#include "model/reports/prefs/SVSortedReportPrefs.h"

// The scene report's choices ("ScrT"): the sort order, a localised option text (string 108,
// script order, by default) and whether tags are listed. Stored as the element formats, the
// sort order, then the flag.
class SVSceneReportPrefs : public SVSortedReportPrefs {
public:
    static constexpr int kDefaultSortString = 108;

    SVSceneReportPrefs();
    ~SVSceneReportPrefs() override;

    bool GetIncludeTags() const { return mIncludeTags; }
    void SetIncludeTags(bool value) { mIncludeTags = value; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    bool mIncludeTags = false;
};
