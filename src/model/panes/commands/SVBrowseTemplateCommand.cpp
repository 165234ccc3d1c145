/*
 * Runs a file chooser limited to two extensions and keeps the chosen file for the caller.
 */
#include "model/panes/commands/SVBrowseTemplateCommand.h"

#include "core/services/app/SVApp.h"
#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"

bool SVBrowseTemplateCommand::Execute()
{
    const SVCommonDialogFactory::Holder& factory = SVCommonDialogFactory::GetInstance();
    std::unique_ptr<SVChooseDialog> dialog = factory ? factory->NewChooseDialog(kTitle, kPrompt, {"svxt", "svx"}) : nullptr;
    // A missing factory or dialog ends like a cancelled one: false, with the previously stored
    // file untouched.
    if (!dialog || !dialog->Run())
        return false;
    const std::shared_ptr<SVFileSpec> chosen = dialog->GetFile();
    if (!chosen)
        return false;
    mTemplateFile = *chosen;
    if (!mApplyToCurrentDocument)
        if (SVApp* app = SVApp::GetInstance())
            app->OpenDocumentFile(mTemplateFile);
    return true;
}
