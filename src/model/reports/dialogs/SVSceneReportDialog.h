#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>

class SVSceneReportPrefs;

// The scene report's dialog model: the report font, one of the five orders (strings 108 to 112
// of the main set, stored as the option's text) and whether each scene lists its tags.
class SVSceneReportDialog : public SVReportDialog, public SVReportDialogHasSortCombo {
public:
    static constexpr int kFirstSortString = 108;
    static constexpr int kLastSortString = 112;

    SVSceneReportDialog(int kind, SVSPDocument* document);
    ~SVSceneReportDialog() override;

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual bool GetIncludeTags() const = 0;
    virtual void SetIncludeTags(bool include) = 0;

private:
    std::shared_ptr<SVSceneReportPrefs> mPrefs;
};
