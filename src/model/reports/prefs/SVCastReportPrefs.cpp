#include "model/reports/prefs/SVCastReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVString.h"
#include "model/app/SVPreferenceRecord.h"

SVCastReportPrefs::SVCastReportPrefs()
    : SVReportPrefsRecord(sv::prefrecords::kCastReport), mSortOrder(DefaultText(kDefaultSortString)) {
    Load();
}

SVCastReportPrefs::~SVCastReportPrefs() { StoreQuietly(); }

void SVCastReportPrefs::ResetToDefaults() {
    ResetElementPrefs();
    mSortOrder = DefaultText(kDefaultSortString);
    mShowSpeakingScenes = true;
    mShowNonSpeakingScenes = true;
    mShowTotalAppearances = true;
    mShowTotalDialogues = true;
}

void SVCastReportPrefs::Read(SVIStream& stream) {
    stream.ReadObject(mElementPrefs);
    // The raw string read: a stored length of 0 or less keeps the current order.
    SVString order(mSortOrder);
    stream.ReadSVString(order);
    mSortOrder = order.str();
    stream.ReadBool(mShowSpeakingScenes);
    stream.ReadBool(mShowNonSpeakingScenes);
    stream.ReadBool(mShowTotalAppearances);
    stream.ReadBool(mShowTotalDialogues);
}

void SVCastReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteSVString(SVString(mSortOrder));
    stream.WriteBool(mShowSpeakingScenes);
    stream.WriteBool(mShowNonSpeakingScenes);
    stream.WriteBool(mShowTotalAppearances);
    stream.WriteBool(mShowTotalDialogues);
}
