/*
 * Links the reformat palette's window to the script pane in front and to the notices about
 * document windows. The object makes its window controller in its constructor, and the two call
 * each other: the window asks here for the script text and for paragraph steps, while Notify
 * passes each notice back as a row or label update. The window's show and hide events call Observe
 * and StopObserving, so registration follows its visibility.
 */
#include "ui/dialogs/SCReformatDialog.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"
#include "ui/dialogs/SCReformatDialogController.h"

#include <array>

namespace {

constexpr char kPanelDeactivated[] = "SplitView Panel Deactivated";
constexpr char kPanelActivated[] = "SplitView Panel Activated";
constexpr char kDocumentClosed[] = "document closed";
constexpr char kWindowActivated[] = "document window activated";

std::unique_ptr<SCReformatDialog>& SharedSlot() {
    static std::unique_ptr<SCReformatDialog> shared;
    return shared;
}

} // namespace

SCReformatDialog::SCReformatDialog() : mController(std::make_unique<SCReformatDialogController>(*this)) {}

SCReformatDialog::~SCReformatDialog() {
    StopObserving();
    // Closing a visible window runs its hideEvent, which calls StopObserving and Hidden on this
    // object, so it must happen before the members are destroyed.
    mController->close();
}

SCReformatDialog& SCReformatDialog::Show() {
    std::unique_ptr<SCReformatDialog>& shared = SharedSlot();
    if (!shared)
        shared = std::make_unique<SCReformatDialog>();
    SCReformatDialogController& window = shared->GetController();
    window.show();
    window.raise();
    window.activateWindow();
    // Activation may come later or be refused by the window system, so the rows are filled here
    // rather than left to changeEvent.
    window.UpdateWindow();
    return *shared;
}

SCReformatDialog* SCReformatDialog::GetShared() { return SharedSlot().get(); }

SVTextDisplay* SCReformatDialog::GetScriptDisplay() const {
    const auto& displays = SVDisplayMgr::GetInstance();
    SVTextDisplay* display = displays ? displays->GetScriptTextDisplay() : nullptr;
    // A pane whose text is not an SVSPText counts as no pane.
    return display && dynamic_cast<SVSPText*>(display->GetText()) ? display : nullptr;
}

SVSPText* SCReformatDialog::GetScriptText() const {
    SVTextDisplay* display = GetScriptDisplay();
    return display ? dynamic_cast<SVSPText*>(display->GetText()) : nullptr;
}

void SCReformatDialog::SelectRange(SVSPText& text, const SVGenericRange<int>& range) {
    SVTextDisplay* display = GetScriptDisplay();
    if (display && display->GetText() == &text)
        display->SetSelection(SVRangeSpec(range.start, range.end), true);
    else
        SVReformatDialog::SelectRange(text, range);
}

void SCReformatDialog::Observe() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (const char* name : std::array{kPanelDeactivated, kPanelActivated, kDocumentClosed, kWindowActivated})
        center.AddObserver(this, name);
}

void SCReformatDialog::StopObserving() { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }

void SCReformatDialog::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    // Only a closed document triggers the full update; activating a document window refills the
    // rows but blanks the label, and the split-view notices touch the label alone.
    if (name == kPanelDeactivated)
        mController->SplitViewInactiveWindowUpdate(true);
    else if (name == kPanelActivated)
        mController->SplitViewInactiveWindowUpdate(false);
    else if (name == kDocumentClosed)
        mController->UpdateWindow();
    else if (name == kWindowActivated)
        mController->InactiveWindowUpdate();
}
