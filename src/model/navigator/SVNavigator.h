#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/navigator/SVNavigatorBase.h"

#include <string>

class SVNavigatorWindow;

// The older navigator object, through which the bottom panes reach the navigator window. Its
// window is the one live navigator window (SVNavigatorWindowFactory). Made once; main thread
// only.
class SVNavigator : public SVNavigatorBase, public SVObserver {
public:
    // Made once, also when threads ask together, while every notification is blocked.
    static SVNavigator* GetInstance();

    // Takes nothing.
    void Notify(const SVNotification& notification) override;
    // The window's edit-save flag; false without a window.
    virtual bool IsEditSaveEnabled() const;
    // The navigator window; null without one.
    SVNavigatorWindow* GetWindow() const;
    // Whether the window is shown, and the name of its open tab (empty without a window).
    bool IsShown() const;
    std::string GetOpenTab() const;

private:
    SVNavigator() = default;
};
