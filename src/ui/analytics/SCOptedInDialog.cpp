/*
 * Adapts the shared consent window to the application's dialog interface; the adapter holds no
 * state, so each instance the factory makes acts on the same window.
 */
#include "ui/analytics/SCOptedInDialog.h"

#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "ui/analytics/SCGetMoreOutOfSVDialog.h"

#include <memory>

void SCOptedInDialog::Show() { SCGetMoreOutOfSVDialog::Shared().Show(); }

void SCOptedInDialog::Close() {
    // Close and IsVisible ask for the existing window, because Shared would create one just to
    // close or query it.
    if (SCGetMoreOutOfSVDialog* window = SCGetMoreOutOfSVDialog::GetExisting())
        window->close();
}

bool SCOptedInDialog::IsVisible() const {
    const SCGetMoreOutOfSVDialog* window = SCGetMoreOutOfSVDialog::GetExisting();
    return window && window->isVisible();
}

void SCOptedInDialog::Register() {
    SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kOptedIn,
                                           [] { return std::make_unique<SCOptedInDialog>(); });
}

void SCOptedInDialog::Release() { SCGetMoreOutOfSVDialog::Release(); }
