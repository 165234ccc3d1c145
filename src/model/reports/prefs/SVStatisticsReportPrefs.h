#pragma once

#include "model/reports/prefs/SVReportPrefsRecord.h"

// The statistics report's choices ("StrT"): the character, scene and profanity sections.
// Stored as the three flags, then the element formats.
class SVStatisticsReportPrefs : public SVReportPrefsRecord {
public:
    SVStatisticsReportPrefs();
    ~SVStatisticsReportPrefs() override;

    bool GetIncludeCharacters() const { return mIncludeCharacters; }
    void SetIncludeCharacters(bool value) { mIncludeCharacters = value; }
    bool GetIncludeScenes() const { return mIncludeScenes; }
    void SetIncludeScenes(bool value) { mIncludeScenes = value; }
    bool GetIncludeProfanity() const { return mIncludeProfanity; }
    void SetIncludeProfanity(bool value) { mIncludeProfanity = value; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    bool mIncludeCharacters = true;
    bool mIncludeScenes = true;
    bool mIncludeProfanity = false;
};
