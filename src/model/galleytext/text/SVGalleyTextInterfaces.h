#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

#include <mutex>

class SVKeyEvent;
class SVRangeSpec;
class SVTextEvent;

// What the panes reach of a text through small interfaces: scrolling, key handling, the lock and
// the change listener.

// A text that scrolls inside a view.
class SVScrollable {
public:
    virtual ~SVScrollable() = default;
    // The bounds of the view that shows the text; the text's visible area becomes them.
    virtual void SetViewRect(const SVGenericRect<int>& rect) = 0;
    // Scrolls the range into view with the mode's placement and posts "Scroll Position Changed".
    virtual void ScrollToRange(int mode, const SVRangeSpec& range) = 0;
    // Scrolls by the scroll command values (1 to 6 each way; anything else does not scroll).
    virtual void Scroll(int horizontal, int vertical) = 0;
    virtual SVGenericPoint<int> GetScrollPosition() const = 0;
};

// A receiver of key events forwarded by a pane.
class SVKeyListener {
public:
    virtual ~SVKeyListener() = default;
    // Answers whether the event was handled.
    virtual bool HandleKeyEvent(const SVKeyEvent& event) = 0;
};

// An object guarded by a recursive timed mutex.
class SVLockable {
public:
    virtual ~SVLockable() = default;
    virtual std::recursive_timed_mutex& GetMutex() const = 0;
};

// Receives the change notices of a text (one listener per text, set by its owner).
class SVTextListener {
public:
    virtual ~SVTextListener() = default;
    virtual void TextChanged(const SVTextEvent& event) = 0;
};
