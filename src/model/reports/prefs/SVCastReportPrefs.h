#pragma once

#include "model/reports/prefs/SVSortedReportPrefs.h"

// The cast report's choices ("CarT"): the sort order, a localised option text (string 123 by
// default), and the four columns. Stored as the element formats, the sort order, then the four
// flags; a stored sort order that is empty gives the default one.
class SVCastReportPrefs : public SVSortedReportPrefs {
public:
    static constexpr int kDefaultSortString = 123;

    SVCastReportPrefs();
    ~SVCastReportPrefs() override;

    bool GetShowSpeakingScenes() const { return mShowSpeakingScenes; }
    void SetShowSpeakingScenes(bool value) { mShowSpeakingScenes = value; }
    bool GetShowNonSpeakingScenes() const { return mShowNonSpeakingScenes; }
    void SetShowNonSpeakingScenes(bool value) { mShowNonSpeakingScenes = value; }
    bool GetShowTotalAppearances() const { return mShowTotalAppearances; }
    void SetShowTotalAppearances(bool value) { mShowTotalAppearances = value; }
    bool GetShowTotalDialogues() const { return mShowTotalDialogues; }
    void SetShowTotalDialogues(bool value) { mShowTotalDialogues = value; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

protected:
    void ResetToDefaults() override;

private:
    bool mShowSpeakingScenes = true;
    bool mShowNonSpeakingScenes = true;
    bool mShowTotalAppearances = true;
    bool mShowTotalDialogues = true;
};
