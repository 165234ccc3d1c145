#pragma once

#include "core/services/dialogs/SVAskBeforeAutosaveDlgImp.h"

#include <memory>

class SCAskBeforeAutosaveDialogController;

// The platform's ask-before-autosave question over its window.
class SCAskBeforeAutosaveDialog : public SVAskBeforeAutosaveDlgImp {
public:
    SCAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                              const std::string& saveButtonTitle);
    // Closes the window.
    ~SCAskBeforeAutosaveDialog() override;

    // Centres the window and runs it modally: kSave for Save, kDontSave for any other end.
    int Run() override;
    void ApplyTitle(const std::string& title) override;
    void ApplyMessage(const std::string& message) override;
    void ApplySaveButtonTitle(const std::string& title) override;

    SCAskBeforeAutosaveDialogController& GetController() const { return *mController; }

private:
    std::unique_ptr<SCAskBeforeAutosaveDialogController> mController;
};
