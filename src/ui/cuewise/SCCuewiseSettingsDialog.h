#pragma once

#include "model/cuewise/manager/SVCuewiseDialog.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class SCCuewiseSettingsDialogController;
class SCSPWindow;
class SVSPText;

// The Cuewise settings dialog of a script window: the lists of its script and the Cuewise
// options, edited in place through the model, a window-modal dialog on the script window. It is
// held by a shared pointer while its dialog is open and lets itself go once the dialog ended;
// one is open at a time in the process. Main thread only.
class SCCuewiseSettingsDialog : public SVCuewiseDialog {
public:
    // Makes the dialog for the script window's text and opens it (window-modal, returning at
    // once). When a dialog is open already it is raised and answered instead.
    static std::shared_ptr<SCCuewiseSettingsDialog> Open(QWidget& window, SVSPText& text);
    // The dialog that is open; null when none.
    static SCCuewiseSettingsDialog* GetOpenDialog();

    SCCuewiseSettingsDialog(QWidget& window, SVSPText& text);
    ~SCCuewiseSettingsDialog() override;

    QWidget* GetWindow() const { return mWindow.data(); }
    SCCuewiseSettingsDialogController& GetController() const { return *mController; }
    // The dialog ended: kept until the event loop comes round, so that its widgets are not
    // deleted inside their own signals.
    void Ended();

private:
    QPointer<QWidget> mWindow;
    std::unique_ptr<SCCuewiseSettingsDialogController> mController;
    std::shared_ptr<SCCuewiseSettingsDialog> mSelf;
};

namespace sv::ui {
// The Cuewise settings of the script window (the "editCuewise:" command): opens the dialog on
// the window for its script; nothing for a window without a script or without its Qt window.
void OpenCuewiseSettings(SCSPWindow& window);
} // namespace sv::ui
