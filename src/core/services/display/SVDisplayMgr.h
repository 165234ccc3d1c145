#pragma once

#include <memory>

#include "core/kernel/SVAbstractSingleton.h"

class SVDisplayPane;
class SVDocument;
class SVScript;
class SVScriptInterface;
class SVSplitView;
class SVTextDisplay;

// The process-wide answer to which document window is in front and what it shows. The
// platform layer installs its implementation in the singleton; without one there is no current
// document. Every query answers null (false, empty) when there is no front window or the piece
// asked for does not exist; the answers below are those of a manager that keeps no windows.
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

    // The pane of the front window that takes the writer's commands: the active panel's pane
    // of a script window, the text pane of a rich text window.
    virtual SVDisplayPane* GetActivePane() { return nullptr; }
    // The text pane of the front window.
    virtual SVTextDisplay* GetFrontTextDisplay() { return nullptr; }
    // The text pane that has the keyboard focus, which may be a dialog's field; the front
    // window's text pane when the focus is in no text.
    virtual SVTextDisplay* GetFocusedTextDisplay() { return GetFrontTextDisplay(); }
    // The core document of the front window.
    virtual SVDocument* GetFrontDocument() { return nullptr; }
    virtual std::shared_ptr<SVDocument> GetFrontDocumentShared() { return {}; }
    // The script of the front window's document when it is a script document.
    virtual SVScript* GetFrontScript() { return nullptr; }
    // The split view of the front window when it is a script window.
    virtual SVSplitView* GetFrontSplitView() { return nullptr; }
    // The text pane of the window showing the given document; null when it is not open.
    virtual SVTextDisplay* GetTextDisplayForDocument(SVDocument* /*document*/) { return nullptr; }
    // The split view of the window showing the given document when it is a script window.
    virtual SVSplitView* GetSplitViewForDocument(SVDocument* /*document*/) { return nullptr; }
    // The text pane that shows the front script's text: the front document's own text pane,
    // else the inactive panel's pane of the front split view when that one shows the text.
    virtual SVTextDisplay* GetScriptTextDisplay() { return GetTextDisplayForDocument(GetFrontDocument()); }
    // Whether the active pane is a script pane.
    virtual bool IsScriptPaneActive();
};
