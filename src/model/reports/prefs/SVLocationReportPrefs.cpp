/*
 * Keeps the location report's sort order and element formats in a preference record, loaded on
 * construction and stored on destruction.
 */
#include "model/reports/prefs/SVLocationReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVLocationReportPrefs::SVLocationReportPrefs()
    : SVSortedReportPrefs(sv::prefrecords::kLocationReport, kDefaultSortString) {
    Load();
}

SVLocationReportPrefs::~SVLocationReportPrefs() { StoreQuietly(); }

void SVLocationReportPrefs::ResetToDefaults() { ResetSortedDefaults(); }

void SVLocationReportPrefs::Read(SVIStream& stream) {
    // The order is read straight into the live setting, so it is reset first; otherwise a read
    // that changes nothing would keep an earlier choice.
    ResetSortOrder();
    stream.ReadObject(mElementPrefs);
    stream.ReadString(SortOrder());
}

void SVLocationReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteString(GetSortOrder());
}
