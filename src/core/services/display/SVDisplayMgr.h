#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVDisplayPane;
class SVScriptInterface;

// The process-wide answer to which document window is in front and what it shows. The
// platform layer installs its implementation in the singleton; without one there is no current
// document.
class SVDisplayMgr : public SVAbstractSingleton<SVDisplayMgr> {
public:
    // The script of the current document when that document is a script document; else null.
    virtual SVScriptInterface* GetCurrentScript() = 0;
    // The display pane of the window in front, which redraws on Refresh; null when no window
    // shows one (the answer of a manager that keeps no panes).
    virtual SVDisplayPane* GetCurrentDisplay() { return nullptr; }
    // Whether the window in front shows a text pane (a script or rich text display); false for a
    // manager that keeps no panes.
    virtual bool HasFrontTextDisplay() const { return false; }
    // Redraws the document in front: every view of its window and, for a text document, its
    // whole text. Nothing without a front document (the answer of a manager that keeps none).
    virtual void RedrawFrontDocument() {}
    // Runs the active text pane's selection-update steps (note the changed selection, bring it
    // into view, refresh). Nothing without a pane (the answer of a manager that keeps none).
    virtual void SyncSelection() {}
};
