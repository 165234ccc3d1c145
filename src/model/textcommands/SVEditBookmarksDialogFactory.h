#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVTextDisplay;

// The edit-bookmarks dialog over a script pane: lists the bookmarks of the pane's script text
// and lets the writer rename, remove and go to them. Run shows it and returns when it closes.
class SVEditBookmarksDialog {
public:
    virtual ~SVEditBookmarksDialog() = default;
    virtual void Run() = 0;
};

// Makes the edit-bookmarks dialogs; the dialogs' layer installs it. None installed: there is no
// dialog, and asking for one does nothing.
class SVEditBookmarksDialogFactory : public SVAbstractSingleton<SVEditBookmarksDialogFactory> {
public:
    // The dialog over the pane; null when none can be shown for it.
    virtual std::unique_ptr<SVEditBookmarksDialog> CreateDialog(SVTextDisplay& pane) = 0;
};
