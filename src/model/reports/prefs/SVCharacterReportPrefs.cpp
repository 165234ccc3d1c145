/*
 * Keeps the character report's settings in a preference record that is loaded on construction and
 * stored on destruction.
 */
#include "model/reports/prefs/SVCharacterReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVCharacterReportPrefs::SVCharacterReportPrefs() : SVReportPrefsRecord(sv::prefrecords::kCharacterReport) { Load(); }

// Stored here, while the name and flags still exist; in a base destructor they would already be
// gone.
SVCharacterReportPrefs::~SVCharacterReportPrefs() { StoreQuietly(); }

void SVCharacterReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mCharacterName.clear();
    mIncludeSceneHeadings = true;
    mIncludeDialogue = true;
    mIncludeArcBeats = true;
}

// The fields carry no labels, so this order must match Write: the name comes last, after the three
// flags.
void SVCharacterReportPrefs::Read(SVIStream& stream) {
    stream.ReadObject(mElementPrefs);
    stream.ReadBool(mIncludeSceneHeadings);
    stream.ReadBool(mIncludeDialogue);
    stream.ReadBool(mIncludeArcBeats);
    stream.ReadString(mCharacterName);
}

void SVCharacterReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteBool(mIncludeSceneHeadings);
    stream.WriteBool(mIncludeDialogue);
    stream.WriteBool(mIncludeArcBeats);
    stream.WriteString(mCharacterName);
}
