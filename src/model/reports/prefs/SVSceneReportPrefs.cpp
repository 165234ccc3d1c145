#include "model/reports/prefs/SVSceneReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVSceneReportPrefs::SVSceneReportPrefs()
    : SVReportPrefsRecord(sv::prefrecords::kSceneReport), mSortOrder(DefaultText(kDefaultSortString)) {
    Load();
}

SVSceneReportPrefs::~SVSceneReportPrefs() { StoreQuietly(); }

void SVSceneReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mSortOrder = DefaultText(kDefaultSortString);
    mIncludeTags = false;
}

void SVSceneReportPrefs::Read(SVIStream& stream) {
    stream.ReadObject(mElementPrefs);
    stream.ReadString(mSortOrder);
    stream.ReadBool(mIncludeTags);
}

void SVSceneReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteString(mSortOrder);
    stream.WriteBool(mIncludeTags);
}
