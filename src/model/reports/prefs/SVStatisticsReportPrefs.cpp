/*
 * Loads the statistics report's section flags and element formats at construction and stores them
 * at destruction.
 */
#include "model/reports/prefs/SVStatisticsReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVStatisticsReportPrefs::SVStatisticsReportPrefs() : SVReportPrefsRecord(sv::prefrecords::kStatisticsReport) { Load(); }

// The store belongs in this destructor: once a base destructor runs, the virtual Write no longer
// reaches this class.
SVStatisticsReportPrefs::~SVStatisticsReportPrefs() { StoreQuietly(); }

void SVStatisticsReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mIncludeCharacters = true;
    mIncludeScenes = true;
    mIncludeProfanity = false;
}

void SVStatisticsReportPrefs::Read(SVIStream& stream) {
    stream.ReadBool(mIncludeCharacters);
    stream.ReadBool(mIncludeScenes);
    stream.ReadBool(mIncludeProfanity);
    // The formats come last here, while the scene and script reports put them first, so the order
    // cannot be copied between kinds.
    stream.ReadObject(mElementPrefs);
}

void SVStatisticsReportPrefs::Write(SVOStream& stream) const {
    stream.WriteBool(mIncludeCharacters);
    stream.WriteBool(mIncludeScenes);
    stream.WriteBool(mIncludeProfanity);
    stream.WriteObject(mElementPrefs);
}
