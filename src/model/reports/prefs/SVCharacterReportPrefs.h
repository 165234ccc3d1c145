#pragma once

#include "model/reports/prefs/SVReportPrefsRecord.h"

#include <string>

// The character report's choices ("ChrT"): the character and what to quote of it. Stored as
// the element formats, the three flags, then the name.
class SVCharacterReportPrefs : public SVReportPrefsRecord {
public:
    SVCharacterReportPrefs();
    ~SVCharacterReportPrefs() override;

    const std::string& GetCharacterName() const { return mCharacterName; }
    void SetCharacterName(const std::string& name) { mCharacterName = name; }
    bool GetIncludeSceneHeadings() const { return mIncludeSceneHeadings; }
    void SetIncludeSceneHeadings(bool value) { mIncludeSceneHeadings = value; }
    bool GetIncludeDialogue() const { return mIncludeDialogue; }
    void SetIncludeDialogue(bool value) { mIncludeDialogue = value; }
    bool GetIncludeArcBeats() const { return mIncludeArcBeats; }
    void SetIncludeArcBeats(bool value) { mIncludeArcBeats = value; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    std::string mCharacterName;
    bool mIncludeSceneHeadings = true;
    bool mIncludeDialogue = true;
    bool mIncludeArcBeats = true;
};
