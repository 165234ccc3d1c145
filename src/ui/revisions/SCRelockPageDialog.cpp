/*
 * Runs the page dialog once over the given labels; the controller is a local, so the choice is
 * read before it goes.
 */
#include "ui/revisions/SCRelockPageDialog.h"

#include "ui/printing/SCAdjustPageDialogController.h"

#include <QDialog>

SVAdjustPageChoice SCRelockPageDialog::Run(const std::vector<std::string>& pages) {
    SCAdjustPageDialogController controller(pages);
    controller.SetTitle(kTitle);
    controller.SetPrompt(kPrompt);
    controller.GetDialog().setWindowModality(Qt::ApplicationModal);
    controller.RunModal();
    return controller.GetUserChoice();
}
