#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>

class SVCastReportPrefs;

// The cast report's dialog model: the four count columns, one of the six row orders (strings 122
// to 127 of the main set, stored as the option's text) and the report font.
class SVCastReportDialog : public SVReportDialog, public SVReportDialogHasSortCombo {
public:
    static constexpr int kFirstSortString = 122;
    static constexpr int kLastSortString = 127;

    SVCastReportDialog(int kind, SVSPDocument* document);
    ~SVCastReportDialog() override;

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual void SetNumberOfSpeakingScenes(bool on) = 0;
    virtual void SetNumberOfNonSpeakingScenes(bool on) = 0;
    virtual void SetTotalSceneAppearances(bool on) = 0;
    virtual void SetTotalDialogues(bool on) = 0;
    virtual bool GetNumberOfSpeakingScenes() const = 0;
    virtual bool GetNumberOfNonSpeakingScenes() const = 0;
    virtual bool GetTotalSceneAppearances() const = 0;
    virtual bool GetTotalDialogues() const = 0;

private:
    std::shared_ptr<SVCastReportPrefs> mPrefs;
};
