#pragma once

#include <QPoint>

class SCGalleyTextPP;

// What a text view asks of the controller that holds it (the scroll bars, the ruler, the zoom
// ladder, the placards, the window's toolbar and context menu). A view without a controller
// does none of it. Main thread only.
class SCGalleyTextViewController {
public:
    SCGalleyTextViewController() = default;
    SCGalleyTextViewController(const SCGalleyTextViewController&) = delete;
    SCGalleyTextViewController& operator=(const SCGalleyTextViewController&) = delete;
    virtual ~SCGalleyTextViewController() = default;

    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void ToggleHorizontalScrollLock() = 0;
    virtual void UpdatePlacards() = 0;
    virtual void ScriptDidScroll() = 0;
    virtual void UpdateRulerViewsIfFullScreen() {}
    virtual void RedrawStatusBar() {}
    // Whether the front window is a script window whose split view shows two panels.
    virtual bool ShowsTwoPanels() const { return false; }
    // An application command by id; false when none ran.
    virtual bool PerformAppCommand(int, bool) { return false; }
    // The view of the window's first toolbar item takes the focus; false without one.
    virtual bool FocusToolbar() { return false; }
    // Whether the focus is on the window's last toolbar item (Tab then goes to the script).
    virtual bool IsFocusOnLastToolbarItem() const { return false; }
    // The pane's context menu at a global point; none by default.
    virtual void ShowContextMenu(SCGalleyTextPP&, const QPoint&) {}
};
