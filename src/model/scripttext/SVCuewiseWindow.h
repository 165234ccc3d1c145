#pragma once

class SVKeyEvent;

// The Cuewise list window as the key handlers of the script pane see it: while a list shows they
// hand it the navigation keys (Up and Down move its selection, wrapping at the ends; it swallows
// the others). The Cuewise subsystem makes the window.
class SVCuewiseWindow {
public:
    SVCuewiseWindow() = default;
    SVCuewiseWindow(const SVCuewiseWindow&) = delete;
    SVCuewiseWindow& operator=(const SVCuewiseWindow&) = delete;
    virtual ~SVCuewiseWindow() = default;

    virtual void HandleKey(const SVKeyEvent& event) = 0;
};
