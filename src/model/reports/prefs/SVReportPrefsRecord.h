#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "model/reports/prefs/SVReportPrefs.h"

#include <string>

// A report kind's preferences stored under its record key. The most derived class loads the
// record at the end of its constructor (a missing record leaves the defaults; a damaged one
// keeps them, is logged once and replaced at the next store) and stores it in its destructor,
// which never throws: a store that fails is logged and the preferences are let go.
class SVReportPrefsRecord : public SVStreamObject, public SVReportPrefs {
public:
    const std::string& GetRecordKey() const { return mKey; }
    // Writes the record now; false without a data store. Failures of the store are thrown.
    bool Store() const;

protected:
    explicit SVReportPrefsRecord(std::string key) : mKey(std::move(key)) {}
    // Reads the stored record, the defaults restored first when it is damaged.
    void Load();
    // The destructors' store: failures are logged, never thrown.
    void StoreQuietly() const noexcept;
    // The kind's members and the element formats back to their defaults.
    virtual void ResetToDefaults() = 0;
    void ResetElementPrefs() { mElementPrefs = SVReportElementPrefs(); }
    // Entry n of the main string set: the localised default of a text member.
    static std::string DefaultText(int index);

private:
    std::string mKey;
};
