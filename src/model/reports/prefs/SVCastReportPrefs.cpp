/*
 * Keeps the cast report's settings in a preference record, loaded on construction and stored on
 * destruction. Read and Write must handle the same fields in the same order, since nothing in the
 * stream names them.
 */
#include "model/reports/prefs/SVCastReportPrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVString.h"
#include "model/app/SVPreferenceRecord.h"

// Loading happens in this constructor because a virtual call made from a base constructor would
// not reach this class's Read.
SVCastReportPrefs::SVCastReportPrefs()
    : SVSortedReportPrefs(sv::prefrecords::kCastReport, kDefaultSortString) {
    Load();
}

SVCastReportPrefs::~SVCastReportPrefs() { StoreQuietly(); }

void SVCastReportPrefs::ResetToDefaults() {
    ResetSortedDefaults();
    mShowSpeakingScenes = true;
    mShowNonSpeakingScenes = true;
    mShowTotalAppearances = true;
    mShowTotalDialogues = true;
}

void SVCastReportPrefs::Read(SVIStream& stream) {
    stream.ReadObject(mElementPrefs);
    // The raw string read: a stored length of 0 or less keeps the current order.
    SVString order(GetSortOrder());
    stream.ReadSVString(order);
    SetSortOrder(order.str());
    stream.ReadBool(mShowSpeakingScenes);
    stream.ReadBool(mShowNonSpeakingScenes);
    stream.ReadBool(mShowTotalAppearances);
    stream.ReadBool(mShowTotalDialogues);
}

void SVCastReportPrefs::Write(SVOStream& stream) const {
    stream.WriteObject(mElementPrefs);
    stream.WriteSVString(SVString(GetSortOrder()));
    stream.WriteBool(mShowSpeakingScenes);
    stream.WriteBool(mShowNonSpeakingScenes);
    stream.WriteBool(mShowTotalAppearances);
    stream.WriteBool(mShowTotalDialogues);
}
