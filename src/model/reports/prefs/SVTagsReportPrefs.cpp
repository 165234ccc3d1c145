/*
 * Loads the tags report's layout and heading flag at construction and stores both at destruction.
 */
#include "model/reports/prefs/SVTagsReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVTagsReportPrefs::SVTagsReportPrefs() : SVReportPrefsRecord(sv::prefrecords::kTagsReport) { Load(); }

SVTagsReportPrefs::~SVTagsReportPrefs() { StoreQuietly(); }

void SVTagsReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mReportFormat = kByScene;
    mIncludeSceneHeadings = false;
}

void SVTagsReportPrefs::Read(SVIStream& stream) {
    stream.ReadInt(mReportFormat);
    // A record that ends after the layout leaves the flag as it was, which is false during the
    // constructor's load.
    if (stream.CanRead())
        stream.ReadBool(mIncludeSceneHeadings);
}

void SVTagsReportPrefs::Write(SVOStream& stream) const {
    stream.WriteInt(mReportFormat);
    stream.WriteBool(mIncludeSceneHeadings);
}
