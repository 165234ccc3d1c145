#include "model/reports/prefs/SVLocationReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"

SVLocationReportPrefs::SVLocationReportPrefs()
    : SVReportPrefsRecord(sv::prefrecords::kLocationReport), mSortOrder(DefaultText(kDefaultSortString)) {
    Load();
}

SVLocationReportPrefs::~SVLocationReportPrefs() { StoreQuietly(); }

void SVLocationReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mSortOrder = DefaultText(kDefaultSortString);
}

void SVLocationReportPrefs::Read(SVIStream& stream) {
    mSortOrder = DefaultText(kDefaultSortString);
    stream.ReadObject(mElementPrefs);
    stream.ReadString(mSortOrder);
}

void SVLocationReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteString(mSortOrder);
}
