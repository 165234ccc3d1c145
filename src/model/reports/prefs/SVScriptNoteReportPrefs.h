#pragma once

#include "model/reports/prefs/SVReportPrefsRecord.h"

#include <string>
#include <vector>

// The script-note report's choices ("SnrT"): the note types left out, the fields hidden and the
// sort key. Stored as the element formats, the excluded types, the element formats again, the
// hidden fields, the element formats a third time, then the sort key.
class SVScriptNoteReportPrefs : public SVReportPrefsRecord {
public:
    static constexpr char kDefaultSortKey[] = "Script Order";

    SVScriptNoteReportPrefs();
    ~SVScriptNoteReportPrefs() override;

    const std::vector<std::string>& GetExcludedTypes() const { return mExcludedTypes; }
    void SetExcludedTypes(const std::vector<std::string>& types) { mExcludedTypes = types; }
    const std::vector<std::string>& GetHiddenFields() const { return mHiddenFields; }
    void SetHiddenFields(const std::vector<std::string>& fields) { mHiddenFields = fields; }
    const std::string& GetSortKey() const { return mSortKey; }
    void SetSortKey(const std::string& key) { mSortKey = key; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    std::vector<std::string> mExcludedTypes;
    std::vector<std::string> mHiddenFields;
    std::string mSortKey = kDefaultSortKey;
};
