/*
 * The modal scope spans both branches, so the depth is raised even when an installed presenter
 * shows no window.
 */
#include "platform/loop/SCModalPresenter.h"

#include "platform/loop/SCModalGate.h"

#include <QDialog>

void SCModalPresenter::Present(QDialog& dialog) { dialog.exec(); }

int sv::platform::RunModal(QDialog& dialog) {
    const SCModalScope modal;
    if (const SCModalPresenter::Holder& presenter = SCModalPresenter::GetInstance())
        presenter->Present(dialog);
    else
        dialog.exec();
    return dialog.result();
}
