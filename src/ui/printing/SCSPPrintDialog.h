#pragma once

#include "platform/print/SCGenericPrintDialog.h"

#include <QPointer>

#include <memory>
#include <string>

class SCScreenplayPrintAccessory;
class SVSPDocument;

// The print dialog of a script document: Qt's print dialog with the script's pane
// (SCScreenplayPrintAccessory) as its "Scrivora" tab, whose range is the job's one range (Qt's
// own page range is not offered). The job is named after the document's file without its
// extension. A confirmed dialog stores the pane's choices; a scene range that names no scene
// makes RunDialog answer false.
class SCSPPrintDialog : public SCGenericPrintDialog {
public:
    static constexpr char kScreenplayDocumentType[] = "example.scrivora.print.documenttype.screenplay";

    explicit SCSPPrintDialog(SVSPDocument& document);

    void EnableSelectionChoice() override {}
    bool GetPrintSelection() const override { return false; }
    void SetPrintSelection(bool /*selectionOnly*/) override {}
    // The job name: the document's file name (its name without a file) cut at its last ".".
    void PrepareSpec(const std::shared_ptr<SVPrintSpecImp>& spec) override;
    // Stores the pane's choices when accepted; nothing otherwise.
    void Finish(const std::shared_ptr<SVPrintSpecImp>& spec, bool accepted) override;
    std::string GetDocumentType() const override { return kScreenplayDocumentType; }

    // A pane over the document's characters (upper-cased) and revision sets, the preselected set
    // chosen, loaded from the print options.
    static std::unique_ptr<SCScreenplayPrintAccessory> NewAccessory(SVSPDocument& document);

protected:
    // Adds the pane as the panel's tab.
    void AddAccessories(QPrintDialog& panel) override;
    bool IsFinished() const override { return mStored; }
    bool OffersPageRange() const override { return false; }

private:
    SVSPDocument& mDocument;
    QPointer<SCScreenplayPrintAccessory> mAccessory;
    bool mStored = false;
};
