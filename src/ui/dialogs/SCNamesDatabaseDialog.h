#pragma once

#include "model/dialogs/SVCharacterNamesDialog.h"

#include <memory>

class SCNamesDatabaseDialogController;
class SVSPText;

// The names database window: one modeless window for the process (Show makes it on first use),
// reading the shipped database unless made with another file.
class SCNamesDatabaseDialog : public SVCharacterNamesDialog {
public:
    explicit SCNamesDatabaseDialog(std::string dataFilePath = std::string());
    ~SCNamesDatabaseDialog() override;

    // The names-database command: the window made on first use; a hidden window starts empty
    // again, a shown or minimised one keeps its prefix and names; then it is raised and active.
    static SCNamesDatabaseDialog& Show();
    // The same for this dialog.
    void ShowWindow();

    // The script text of the current document; null when it is no script.
    virtual SVSPText* GetCurrentScriptText() const;

    SCNamesDatabaseDialogController& GetController() const { return *mController; }

private:
    std::unique_ptr<SCNamesDatabaseDialogController> mController;
};
