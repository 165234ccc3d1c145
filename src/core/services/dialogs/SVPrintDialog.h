#pragma once

#include <memory>
#include <string>

class SVPrintSpecImp;

// The print dialog of one print job, made by the common-dialog factory for a document: it runs
// modally on the job's print spec and, when the writer confirms, puts the chosen page setup,
// settings and page range back into the spec. The platform adds its own panes (the script's
// print accessory) to its panel itself.
class SVPrintDialog {
public:
    SVPrintDialog() = default;
    SVPrintDialog(const SVPrintDialog&) = delete;
    SVPrintDialog& operator=(const SVPrintDialog&) = delete;
    virtual ~SVPrintDialog() = default;

    // RunDialog with a page count of 1.
    bool Run(const std::shared_ptr<SVPrintSpecImp>& spec) { return RunDialog(spec, 1); }
    // Runs the dialog for a job of that many pages; true when the writer confirmed.
    virtual bool RunDialog(const std::shared_ptr<SVPrintSpecImp>& spec, int pageCount) = 0;
    // Offers a selection-only choice where the platform has one.
    virtual void EnableSelectionChoice() = 0;
    virtual bool GetPrintSelection() const = 0;
    virtual void SetPrintSelection(bool selectionOnly) = 0;
    // The confirmed job is being saved as a file rather than printed.
    virtual bool IsSavingToFile(const std::shared_ptr<SVPrintSpecImp>& spec) const = 0;
    // Hooks around the panel: before it opens, and after it closed (accepted or not).
    virtual void PrepareSpec(const std::shared_ptr<SVPrintSpecImp>& spec) = 0;
    virtual void Finish(const std::shared_ptr<SVPrintSpecImp>& spec, bool accepted) = 0;
    // The job's document-type identifier ("example.scrivora.print.documenttype.text" and the like).
    virtual std::string GetDocumentType() const = 0;
};
