/*
 * Joins the renamer and its window for a single modal run, with the dialog on the stack until the
 * result is known.
 */
#include "ui/dialogs/SCReplaceCharacterDlg.h"

#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/SCReplaceCharacterDlgController.h"

// mScript must be set before mController, whose constructor calls GetScript to fill the pop-up.
SCReplaceCharacterDlg::SCReplaceCharacterDlg(SVScript& script, QWidget* parent)
    : SVReplaceCharacterDlg(&script), mScript(script),
      mController(std::make_unique<SCReplaceCharacterDlgController>(*this, parent))
{
}

SCReplaceCharacterDlg::~SCReplaceCharacterDlg()
{
    mController->close();
}

int SCReplaceCharacterDlgFactory::Run(SVScript& script, QWidget* parent)
{
    const SCReplaceCharacterDlg dialog(script, parent);
    return sv::platform::RunModal(dialog.GetController());
}
