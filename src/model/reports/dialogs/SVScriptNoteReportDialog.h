#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SVScriptNoteReportPrefs;

// The script-note report's dialog model: the report font, the note types listed (the script's
// type names, "None" first, the others ignoring case), the eight fields shown and the order.
// Field names and sort keys are this model's fixed lists, which the report reads; the controls'
// titles never reach the preferences.
class SVScriptNoteReportDialog : public SVReportDialog {
public:
    // {name, checked}: a note type and whether it is listed, or a field and whether it is shown.
    using CheckList = std::vector<std::pair<std::string, bool>>;

    SVScriptNoteReportDialog(int kind, SVSPDocument* document);
    ~SVScriptNoteReportDialog() override;

    // The fields in the dialog's order: "Title", "Type", "Scene #", "Page", "Date Created",
    // "Date Modified", "Body", "Writer".
    static const std::vector<std::string>& GetFieldNames();
    // The orders the report reads, "Script Order" first.
    static const std::vector<std::string>& GetSortKeys();

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual void SetElementList(const CheckList& types) = 0;
    virtual CheckList GetElementList() const = 0;
    // Eight entries in field order; an empty list leaves the boxes as they are.
    virtual void SetFieldList(const CheckList& fields) = 0;
    virtual CheckList GetFieldList() const = 0;
    virtual void SelectSortName(const std::string& key) = 0;
    virtual std::string GetSelectedSortName() const = 0;

private:
    std::vector<std::string> TypeNames() const;

    std::shared_ptr<SVScriptNoteReportPrefs> mPrefs;
    bool mFontsLoaded = false;
};
