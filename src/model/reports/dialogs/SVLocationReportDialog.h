#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>

class SVLocationReportPrefs;

// The location report's dialog model: the report font and one of the six orders (strings 94 to
// 99 of the main set), the order stored as the chosen option's text.
class SVLocationReportDialog : public SVReportDialog, public SVReportDialogHasSortCombo {
public:
    static constexpr int kFirstSortString = 94;
    static constexpr int kLastSortString = 99;

    SVLocationReportDialog(int kind, SVSPDocument* document);
    ~SVLocationReportDialog() override;

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

private:
    std::shared_ptr<SVLocationReportPrefs> mPrefs;
};
