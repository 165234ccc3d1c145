#pragma once

#include <memory>
#include <string>
#include <vector>

class SVReportPrefs;
class SVSPDocument;

// The model half of a report kind's dialog: it moves values between the kind's preferences and
// the controls, and starts the generation. The preferences are made (and so loaded) by the
// kind's subclass and stored when their last owner lets them go, after the dialog closes.
class SVReportDialog {
public:
    SVReportDialog(int kind, SVSPDocument* document) : mKind(kind), mDocument(document) {}
    virtual ~SVReportDialog() = default;
    SVReportDialog(const SVReportDialog&) = delete;
    SVReportDialog& operator=(const SVReportDialog&) = delete;

    // Stores the controls into the preferences, then writes the report into a new document.
    virtual void Generate();
    // Fills the controls from the preferences once the window has loaded.
    virtual void LoadControls() = 0;
    virtual void AddFontName(const std::string& name) = 0;
    virtual void SelectFontName(const std::string& name) = 0;
    // The selected font popup item's title; empty with none selected.
    virtual std::string GetSelectedFontName() const = 0;
    virtual void SaveControls() = 0;
    virtual std::shared_ptr<SVReportPrefs> GetPrefs() const = 0;

    // The application's font table in its order, then the current name when the table lacks it
    // (so that a popup left untouched keeps the stored font), and the current name selected.
    void FillFontList(const std::string& currentName);

    int GetKind() const { return mKind; }
    SVSPDocument* GetDocument() const { return mDocument; }

private:
    int mKind;
    SVSPDocument* mDocument;
};

// The second base of the dialogs with a sort popup.
class SVReportDialogHasSortCombo {
public:
    SVReportDialogHasSortCombo() = default;
    virtual ~SVReportDialogHasSortCombo() = default;
    SVReportDialogHasSortCombo(const SVReportDialogHasSortCombo&) = delete;
    SVReportDialogHasSortCombo& operator=(const SVReportDialogHasSortCombo&) = delete;

    virtual void AddSortName(const std::string& name) = 0;
    virtual void SelectSortName(const std::string& name) = 0;
    virtual std::string GetSelectedSortName() const = 0;

    // Every name in order, then the current one selected.
    void FillSortList(const std::vector<std::string>& names, const std::string& currentName);
};
