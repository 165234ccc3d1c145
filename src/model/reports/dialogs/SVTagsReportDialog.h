#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>

class SVTagsReportPrefs;

// The tags report's dialog model: the layout (1 by scene, 2 by tag) and, for the by-tag layout,
// whether each tag lists its scenes. The report has no font of its own, so the font operations
// do nothing.
class SVTagsReportDialog : public SVReportDialog {
public:
    SVTagsReportDialog(int kind, SVSPDocument* document);
    ~SVTagsReportDialog() override;

    void LoadControls() override;
    void AddFontName(const std::string& /*name*/) override {}
    void SelectFontName(const std::string& /*name*/) override {}
    std::string GetSelectedFontName() const override { return {}; }
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual int GetReportFormat() const = 0;
    virtual void SetReportFormat(int format) = 0;
    virtual bool GetIncludeSceneHeadings() const = 0;
    virtual void SetIncludeSceneHeadings(bool include) = 0;

private:
    std::shared_ptr<SVTagsReportPrefs> mPrefs;
};
