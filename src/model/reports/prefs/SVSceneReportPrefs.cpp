/*
 * Loads the scene report's choices on construction and stores them on destruction; Read and Write
 * must keep the same three values in the same order.
 */
#include "model/reports/prefs/SVSceneReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVSceneReportPrefs::SVSceneReportPrefs()
    : SVSortedReportPrefs(sv::prefrecords::kSceneReport, kDefaultSortString) {
    Load();
}

SVSceneReportPrefs::~SVSceneReportPrefs() { StoreQuietly(); }

void SVSceneReportPrefs::ResetToDefaults() {
    ResetSortedDefaults();
    mIncludeTags = false;
}

void SVSceneReportPrefs::Read(SVIStream& stream) {
    stream.ReadObject(mElementPrefs);
    // SortOrder() returns the base's private string by reference, so the stream fills it in place.
    stream.ReadString(SortOrder());
    stream.ReadBool(mIncludeTags);
}

void SVSceneReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteString(GetSortOrder());
    stream.WriteBool(mIncludeTags);
}
