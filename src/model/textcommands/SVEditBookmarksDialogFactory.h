#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/textcommands/SVEditBookmarksDialog.h"

#include <memory>

// Makes the edit-bookmarks dialogs; the dialogs' layer installs it. None installed: there is no
// dialog, and asking for one does nothing.
class SVEditBookmarksDialogFactory : public SVAbstractSingleton<SVEditBookmarksDialogFactory> {
public:
    // The dialog over the pane; null when none can be shown for it.
    virtual std::unique_ptr<SVEditBookmarksDialog> CreateDialog(SVTextDisplay& pane) = 0;
};
