/*
 * Loads the script-note report's choices when constructed and stores them when destroyed. Read and
 * Write mirror each other step by step, with the element formats repeated between the other
 * values.
 */
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "model/app/SVPreferenceRecord.h"

SVScriptNoteReportPrefs::SVScriptNoteReportPrefs() : SVReportPrefsRecord(sv::prefrecords::kScriptNoteReport) {
    Load();
}

SVScriptNoteReportPrefs::~SVScriptNoteReportPrefs() { StoreQuietly(); }

// Emptying both lists matters after a failed load, which may already have filled one of them.
void SVScriptNoteReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mExcludedTypes.clear();
    mHiddenFields.clear();
    mSortKey = kDefaultSortKey;
}

void SVScriptNoteReportPrefs::Read(SVIStream& stream) {
    SVStreamObjectVector<std::string> excluded(mExcludedTypes);
    SVStreamObjectVector<std::string> hidden(mHiddenFields);
    stream.ReadObject(mElementPrefs);
    stream.ReadObject(excluded);
    // All three copies of the formats go through the same member. Leaving one out would make the
    // next read start at the wrong place in the stream.
    stream.ReadObject(mElementPrefs);
    stream.ReadObject(hidden);
    stream.ReadObject(mElementPrefs);
    stream.ReadString(mSortKey);
}

void SVScriptNoteReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteObject(SVStreamObjectVector<std::string>(mExcludedTypes));
    stream.WriteObject(mElementPrefs);
    stream.WriteObject(SVStreamObjectVector<std::string>(mHiddenFields));
    stream.WriteObject(mElementPrefs);
    stream.WriteString(mSortKey);
}
