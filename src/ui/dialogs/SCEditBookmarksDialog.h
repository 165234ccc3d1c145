#pragma once

#include "model/textcommands/SVEditBookmarksDialogFactory.h"

// The Edit Bookmarks dialog of a script pane: Run shows its window modally on the active window
// and returns when it has closed.
class SCEditBookmarksDialog : public SVEditBookmarksDialog {
public:
    explicit SCEditBookmarksDialog(SVTextDisplay& pane) : SVEditBookmarksDialog(pane) {}

    void Run() override;
};

// The platform's maker of the dialog.
class SCEditBookmarksDialogFactory : public SVEditBookmarksDialogFactory {
public:
    std::unique_ptr<SVEditBookmarksDialog> CreateDialog(SVTextDisplay& pane) override;
};

namespace sv::ui {
// Installs SCEditBookmarksDialogFactory as the dialog's factory, now and after a reset.
void InstallEditBookmarksDialogFactory();
} // namespace sv::ui
