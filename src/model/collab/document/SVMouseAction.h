#pragma once

#include <memory>

class SVGalleyText;
class SVMouseEvent;

// Something a click on an embedded object does once the text engine has handled the click.
class SVMouseAction {
public:
    SVMouseAction() = default;
    SVMouseAction(const SVMouseAction&) = delete;
    SVMouseAction& operator=(const SVMouseAction&) = delete;
    virtual ~SVMouseAction() = default;

    virtual void Run(const SVMouseEvent& event) = 0;

    // Runs the action when the button that pressed it is released in the text (it replaces a
    // pending one): whatever it shows, an alert among it, comes after the press is over.
    static void RunAtRelease(SVGalleyText& text, std::shared_ptr<SVMouseAction> action);
};
