#pragma once

#include "core/services/dialogs/SVPrintDialog.h"

#include <memory>
#include <string>

class QPrintDialog;
class QPrinter;

// The print dialog of every print job over Qt's print dialog: it opens on a printer set up from
// the spec's page setup (its page format, range and copies) and, when the writer presses Print,
// gives the chosen page layout, range and copies back to the spec's record, which then prints in
// a session on the chosen printer (or PDF file). Plain documents use it as it is; the script's
// dialog adds its pane through AddAccessories and keeps its own range.
class SCGenericPrintDialog : public SVPrintDialog {
public:
    static constexpr char kTextDocumentType[] = "example.scrivora.print.documenttype.text";

    // False at once for a spec that is not the platform's own (nothing is shown). The page count
    // bounds the range the panel offers.
    bool RunDialog(const std::shared_ptr<SVPrintSpecImp>& spec, int pageCount) override;
    // The panel then offers to print the selection only.
    void EnableSelectionChoice() override { mSelectionChoice = true; }
    bool GetPrintSelection() const override { return mSelection; }
    void SetPrintSelection(bool selectionOnly) override { mSelection = selectionOnly; }
    // The confirmed job writes a file (PDF output, or an output file) whose name does not end in
    // ".ps"; false for a spec that is not the platform's own or a record without a session.
    bool IsSavingToFile(const std::shared_ptr<SVPrintSpecImp>& spec) const override;
    void PrepareSpec(const std::shared_ptr<SVPrintSpecImp>& /*spec*/) override {}
    void Finish(const std::shared_ptr<SVPrintSpecImp>& /*spec*/, bool /*accepted*/) override {}
    std::string GetDocumentType() const override { return kTextDocumentType; }

    // Whether a printer writes a file, by its output format and file name (see IsSavingToFile).
    static bool WritesFile(const QPrinter& printer);

protected:
    // Adds panes to the panel before it runs; this one adds none.
    virtual void AddAccessories(QPrintDialog& panel);
    // Whether what Finish stored of a confirmed panel lets the job go on (RunDialog answers false
    // otherwise); this one always does.
    virtual bool IsFinished() const { return true; }
    // Whether the panel offers Qt's own page range (the script's pane has one of its own).
    virtual bool OffersPageRange() const { return true; }
    // The name the job carries in the panel and on the printer; empty keeps the printer's.
    void SetJobName(const std::string& name) { mJobName = name; }

private:
    bool mSelection = false;
    bool mSelectionChoice = false;
    std::string mJobName;
};
