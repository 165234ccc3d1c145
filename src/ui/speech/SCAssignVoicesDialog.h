#pragma once

#include "model/speech/tableread/SVAssignVoicesDialog.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class SCAssignVoicesDialogController;
class SVSPText;

// The voices dialog of a script window: the model over the window's script text, shown by its
// controller as a window-modal dialog on the script window. It holds itself while its dialog is
// open and lets itself go once the dialog ended; one is open at a time in the process. Main
// thread only.
class SCAssignVoicesDialog : public SVAssignVoicesDialog {
public:
    // Makes the dialog for the text and opens it on the window (window-modal, returning at once).
    // When a dialog is open already it is raised and answered instead.
    static std::shared_ptr<SCAssignVoicesDialog> Open(QWidget& window, std::shared_ptr<SVSPText> text);
    // The dialog of the front document's script text, on its window; null (nothing opened) when
    // the front document is no script document with a script text shown in a window.
    static std::shared_ptr<SCAssignVoicesDialog> OpenOnFrontDocument();
    // The dialog that is open; null when none.
    static SCAssignVoicesDialog* GetOpenDialog();

    SCAssignVoicesDialog(QWidget& window, std::shared_ptr<SVSPText> text);
    ~SCAssignVoicesDialog() override;

    QWidget* GetWindow() const { return mWindow.data(); }
    SCAssignVoicesDialogController& GetController() const { return *mController; }
    // The dialog ended: kept until the event loop comes round, so that its widgets are not
    // deleted inside their own signals.
    void Ended();

private:
    QPointer<QWidget> mWindow;
    std::unique_ptr<SCAssignVoicesDialogController> mController;
    std::shared_ptr<SCAssignVoicesDialog> mSelf;
};

namespace sv::ui {
// Installs the factory through which Assign Voices opens the dialog on the front script window.
void InstallAssignVoicesDialogFactory();
} // namespace sv::ui
