/*
 * Lets printing code run without a user: the dialogs share their factory's state, adding the
 * offered page count to its list and returning its confirm flag as the answer.
 */
#pragma once

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVPrintDialog.h"

#include <memory>
#include <string>
#include <vector>

// A common-dialog factory whose print dialogs answer as told (confirm) and record the page count
// each was offered.
class SVAnsweringPrintDialogs : public SVCommonDialogFactory {
public:
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument*) override {
        class Dialog : public SVPrintDialog {
        public:
            // The dialog keeps a plain reference to the factory, so the factory must outlive every
            // dialog it creates.
            explicit Dialog(SVAnsweringPrintDialogs& owner) : mOwner(owner) {}
            bool RunDialog(const std::shared_ptr<SVPrintSpecImp>&, int pageCount) override {
                // The count is stored before the answer is given, so a declined dialog is recorded
                // too. confirm is read at this moment, so changing it after the dialog was created
                // still takes effect.
                mOwner.pageCounts.push_back(pageCount);
                return mOwner.confirm;
            }
            void EnableSelectionChoice() override {}
            bool GetPrintSelection() const override { return false; }
            void SetPrintSelection(bool) override {}
            bool IsSavingToFile(const std::shared_ptr<SVPrintSpecImp>&) const override { return false; }
            void PrepareSpec(const std::shared_ptr<SVPrintSpecImp>&) override {}
            void Finish(const std::shared_ptr<SVPrintSpecImp>&, bool) override {}
            std::string GetDocumentType() const override { return "example.scrivora.print.documenttype.text"; }

        private:
            SVAnsweringPrintDialogs& mOwner;
        };
        return std::make_unique<Dialog>(*this);
    }

    bool confirm = true;
    std::vector<int> pageCounts;
};
