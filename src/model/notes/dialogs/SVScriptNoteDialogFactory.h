#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>

class SVDisplayPane;
class SVScriptNoteDialogController;

// Makes the note dialogs; the platform layer installs its subclass, whose dialogs are its popovers.
// Without one no dialog opens. It is also where the windows reach the note dialogs: activating a
// script pane and scrolling a pane to a note; the panes above install what these two do (until
// then they do nothing).
class SVScriptNoteDialogFactory : public SVAbstractSingleton<SVScriptNoteDialogFactory> {
public:
    SVScriptNoteDialogFactory() = default;
    SVScriptNoteDialogFactory(const SVScriptNoteDialogFactory&) = delete;
    SVScriptNoteDialogFactory& operator=(const SVScriptNoteDialogFactory&) = delete;

    virtual std::shared_ptr<SVScriptNoteDialogController> CreateController() = 0;

    // With no active pane: activates the given pane when the front window shows it, else a
    // script view of the front window; answers the active pane then (null: none).
    virtual SVDisplayPane* ActivateScriptPane(SVDisplayPane* pane)
    {
        return GetPaneHooks().activate ? GetPaneHooks().activate(pane) : nullptr;
    }
    // Has the pane's navigator bring the note's anchor into view.
    virtual void ScrollToNote(SVDisplayPane* pane, int noteID)
    {
        if (GetPaneHooks().scrollToNote)
            GetPaneHooks().scrollToNote(pane, noteID);
    }

    // What the two operations above do, installed by the panes.
    struct PaneHooks {
        std::function<SVDisplayPane*(SVDisplayPane* pane)> activate;
        std::function<void(SVDisplayPane* pane, int noteID)> scrollToNote;
    };
    static PaneHooks& GetPaneHooks()
    {
        static PaneHooks hooks;
        return hooks;
    }
};
