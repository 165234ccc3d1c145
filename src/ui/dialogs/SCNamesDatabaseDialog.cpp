/*
 * Keeps one names dialog for the process, brings its window to the front and finds the script text
 * that chosen names are added to.
 */
#include "ui/dialogs/SCNamesDatabaseDialog.h"

#include "core/services/app/SVApp.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "ui/dialogs/SCNamesDatabaseDialogController.h"

SCNamesDatabaseDialog::SCNamesDatabaseDialog(std::string dataFilePath)
    : SVCharacterNamesDialog(std::move(dataFilePath)),
      mController(std::make_unique<SCNamesDatabaseDialogController>(*this))
{
}

SCNamesDatabaseDialog::~SCNamesDatabaseDialog() { mController->close(); }

SCNamesDatabaseDialog& SCNamesDatabaseDialog::Show()
{
    static std::unique_ptr<SCNamesDatabaseDialog> shared;
    if (!shared)
        shared = std::make_unique<SCNamesDatabaseDialog>();
    shared->ShowWindow();
    return *shared;
}

void SCNamesDatabaseDialog::ShowWindow()
{
    SCNamesDatabaseDialogController& window = *mController;
    // Tested before show(), which makes the window visible and would hide the fact that it has to
    // start empty.
    if (!window.isVisible() && !window.isMinimized())
        window.ResetAllFields();
    window.show();
    window.raise();
    window.activateWindow();
}

SVSPText* SCNamesDatabaseDialog::GetCurrentScriptText() const
{
    SVApp* app = SVApp::GetInstance();
    // Without an application or an active document, or with a document of another type, the result
    // is null.
    auto* script = app ? dynamic_cast<SVSPDocument*>(app->GetActiveDocument()) : nullptr;
    return script ? script->GetScriptText().get() : nullptr;
}
