/*
 * Loads the script report's choices at construction and stores them at destruction, with Read and
 * Write as matching halves of one layout.
 */
#include "model/reports/prefs/SVScriptReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVScriptReportPrefs::SVScriptReportPrefs() : SVReportPrefsRecord(sv::prefrecords::kScriptReport) { Load(); }

SVScriptReportPrefs::~SVScriptReportPrefs() { StoreQuietly(); }

void SVScriptReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    // These values repeat the member initialisers in the header, which apply when no record
    // exists; change both together or a missing and a damaged record give different defaults.
    mReportFormat = kScriptFormat;
    mElementList = SVElementList();
    mIncludeDialogueAlternates = true;
}

void SVScriptReportPrefs::Read(SVIStream& stream) {
    stream.ReadObject(mElementPrefs);
    stream.ReadInt(mReportFormat);
    stream.ReadObject(mElementList);
    stream.ReadBool(mIncludeDialogueAlternates);
}

void SVScriptReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteInt(mReportFormat);
    stream.WriteObject(mElementList);
    stream.WriteBool(mIncludeDialogueAlternates);
}
