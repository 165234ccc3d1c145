#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SVScriptReportPrefs;

// The script report's dialog model: the report font, the elements copied (the script's element
// list, each included unless the stored excluded list names it, so an element added later comes
// included), the format (script or text) and whether alternate dialogue lines are added.
class SVScriptReportDialog : public SVReportDialog {
public:
    // {element name, included}, in the order of the script's element list.
    using ElementRows = std::vector<std::pair<std::string, bool>>;

    SVScriptReportDialog(int kind, SVSPDocument* document);
    ~SVScriptReportDialog() override;

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual void SetElementList(const ElementRows& rows) = 0;
    // 0 script format, 1 text format.
    virtual void SetReportFormat(int format) = 0;
    // The names of the included rows, in row order.
    virtual std::vector<std::string> GetSelectedElements() const = 0;
    virtual bool IsReportFormatScript() const = 0;
    // Whether the alternates box is enabled (the Dialogue row included).
    virtual bool IsShowDialogueAlt() const = 0;
    virtual bool IsDialogueAltChecked() const = 0;
    virtual void SetDialogueAltChecked(bool checked) = 0;

private:
    std::shared_ptr<SVScriptReportPrefs> mPrefs;
};
