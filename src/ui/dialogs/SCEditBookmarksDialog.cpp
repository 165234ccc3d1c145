/*
 * Shows the bookmarks window for a pane and waits for it to end. The controller lives on Run's
 * stack and holds this dialog by reference, so the dialog must outlive the call.
 */
#include "ui/dialogs/SCEditBookmarksDialog.h"

#include "ui/dialogs/SCEditBookmarksDialogController.h"

#include <QApplication>

void SCEditBookmarksDialog::Run()
{
    SCEditBookmarksDialogController controller(*this, QApplication::activeWindow());
    controller.RunModalKeepingFocus();
    controller.close();
}

std::unique_ptr<SVEditBookmarksDialog> SCEditBookmarksDialogFactory::CreateDialog(SVTextDisplay& pane)
{
    return std::make_unique<SCEditBookmarksDialog>(pane);
}

void sv::ui::InstallEditBookmarksDialogFactory()
{
    SVEditBookmarksDialogFactory::SetCreator([] { return std::make_unique<SCEditBookmarksDialogFactory>(); });
    SVEditBookmarksDialogFactory::GetInstance(std::make_unique<SCEditBookmarksDialogFactory>());
}
