#pragma once

#include "model/elements/SVElementList.h"
#include "model/reports/prefs/SVReportPrefsRecord.h"

#include <cstdint>

// The script report's choices ("SprT"): the form of the report (0 a script document, 1 a text
// document), the elements left out (a paragraph is copied when its element's name is not in
// the list) and whether dialogue alternates come along. Stored as the element formats, the
// form, the element list, then the flag.
class SVScriptReportPrefs : public SVReportPrefsRecord {
public:
    static constexpr std::int32_t kScriptFormat = 0;
    static constexpr std::int32_t kTextFormat = 1;

    SVScriptReportPrefs();
    ~SVScriptReportPrefs() override;

    std::int32_t GetReportFormat() const { return mReportFormat; }
    void SetReportFormat(std::int32_t value) { mReportFormat = value; }
    SVElementList GetElementList() const { return mElementList; }
    void SetElementList(const SVElementList& list) { mElementList = list; }
    bool GetIncludeDialogueAlternates() const { return mIncludeDialogueAlternates; }
    void SetIncludeDialogueAlternates(bool value) { mIncludeDialogueAlternates = value; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    std::int32_t mReportFormat = kScriptFormat;
    SVElementList mElementList;
    bool mIncludeDialogueAlternates = true;
};
