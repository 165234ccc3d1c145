/*
 * Keeps a single voices dialog alive and reachable without an outside owner. Open makes the
 * object, hands it a reference to itself and has the controller show it; Ended passes that
 * reference to the event loop, and the destructor then tears the widgets down. sOpenVoicesDialog
 * leads later callers to the object until Ended or the destructor clears it.
 */
#include "ui/speech/SCAssignVoicesDialog.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "model/speech/SVAssignVoicesCommand.h"
#include "platform/documents/SCDocument.h"
#include "platform/windows/SCWindow.h"
#include "ui/speech/SCAssignVoicesDialogController.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace {

// The one dialog that is open.
SCAssignVoicesDialog* sOpenVoicesDialog = nullptr;

// Opens the dialog on the front document window when it is a script window.
class SCAssignVoicesDialogFactory : public SVAssignVoicesDialogFactory {
public:
    bool OpenOnFrontWindow() override { return SCAssignVoicesDialog::OpenOnFrontDocument() != nullptr; }
};

} // namespace

std::shared_ptr<SCAssignVoicesDialog> SCAssignVoicesDialog::Open(QWidget& window, std::shared_ptr<SVSPText> text)
{
    if (sOpenVoicesDialog) {
        if (QDialog* shown = sOpenVoicesDialog->GetController().GetDialog())
            shown->raise();
        return sOpenVoicesDialog->mSelf;
    }
    auto dialog = std::make_shared<SCAssignVoicesDialog>(window, std::move(text));
    // This cycle keeps the dialog when the caller drops the returned pointer, as OpenOnFrontWindow
    // does; Ended breaks it.
    dialog->mSelf = dialog;
    dialog->mController->Begin();
    return dialog;
}

std::shared_ptr<SCAssignVoicesDialog> SCAssignVoicesDialog::OpenOnFrontDocument()
{
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    auto* document = dynamic_cast<SVSPDocument*>(displays ? displays->GetFrontDocument() : nullptr);
    if (!document)
        return nullptr;
    const auto* platform = dynamic_cast<SCDocument*>(document->GetPlatformDocument());
    const SCWindow* window = platform ? platform->GetDocumentWindow() : nullptr;
    QWidget* shown = window ? window->GetWidget() : nullptr;
    std::shared_ptr<SVSPText> text = document->GetScriptText();
    if (!shown || !text || !text->GetScript())
        return nullptr;
    return Open(*shown, std::move(text));
}

SCAssignVoicesDialog* SCAssignVoicesDialog::GetOpenDialog() { return sOpenVoicesDialog; }

SCAssignVoicesDialog::SCAssignVoicesDialog(QWidget& window, std::shared_ptr<SVSPText> text)
    : SVAssignVoicesDialog(std::move(text)), mWindow(&window),
      mController(std::make_unique<SCAssignVoicesDialogController>(*this, window))
{
    sOpenVoicesDialog = this;
}

SCAssignVoicesDialog::~SCAssignVoicesDialog()
{
    // The controller refers to this model, so it goes first, while the model is whole.
    mController.reset();
    // After Ended another dialog may have opened before this one was released; the pointer then
    // belongs to that one and must stay.
    if (sOpenVoicesDialog == this)
        sOpenVoicesDialog = nullptr;
}

void SCAssignVoicesDialog::Ended()
{
    if (sOpenVoicesDialog == this)
        sOpenVoicesDialog = nullptr;
    // A cancel can report the end twice; the second call finds mSelf empty.
    if (!mSelf)
        return;
    // The lambda takes over the reference, and destroying it after it has run lets the object go.
    QTimer::singleShot(0, QCoreApplication::instance(), [held = std::move(mSelf)] {});
}

void sv::ui::InstallAssignVoicesDialogFactory()
{
    SVAssignVoicesDialogFactory::SetCreator([] { return std::make_unique<SCAssignVoicesDialogFactory>(); });
    SVAssignVoicesDialogFactory::GetInstance(std::make_unique<SCAssignVoicesDialogFactory>());
}
