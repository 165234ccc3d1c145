#pragma once

class SVMouseEvent;

// An object that follows a mouse gesture: MouseDown answers whether it takes the gesture, and
// then it is told of the gesture's following steps. Every operation does nothing by default.
class SVMouseListener {
public:
    SVMouseListener() = default;
    SVMouseListener(const SVMouseListener&) = default;
    SVMouseListener& operator=(const SVMouseListener&) = default;
    virtual ~SVMouseListener() = default;

    virtual bool MouseDown(const SVMouseEvent& event);
    virtual void MouseDragged(const SVMouseEvent& event);
    virtual void MouseUp(const SVMouseEvent& event);
    virtual void MouseMoved(const SVMouseEvent& event);
    virtual void MouseEntered(const SVMouseEvent& event);
    virtual void MouseExited(const SVMouseEvent& event);
    virtual void ScrollWheel(const SVMouseEvent& event);
    // The gesture ended without its release: the platform took the mouse grab away (a menu or
    // a modal window opened, the focus went elsewhere).
    virtual void MouseCancelled();
};
