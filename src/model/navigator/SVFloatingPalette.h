#pragma once

#include "core/geometry/SVGenericRect.h"

#include <string>

class SVFloatingPaletteImp;

// The platform-neutral base of every floating palette: it drives its platform window, keeps the
// window on screen whenever it is shown, and remembers in a boolean preference whether it was
// open. Without a platform window it is not visible, its frame is zero and nothing happens.
class SVFloatingPalette {
public:
    SVFloatingPalette() = default;
    SVFloatingPalette(const SVFloatingPalette&) = delete;
    SVFloatingPalette& operator=(const SVFloatingPalette&) = delete;
    virtual ~SVFloatingPalette() = default;

    virtual void Prepare();
    virtual bool IsVisible() const;
    virtual SVGenericRect<int> GetFrame() const;
    virtual void SetFrame(const SVGenericRect<int>& frame);
    // Keeps the window on screen, stores the visibility as true, then shows the window.
    virtual void Show();
    // Stores the visibility as false, then hides the window.
    virtual void Hide();
    // Stores what IsVisible answers.
    virtual void SaveVisible();
    // The stored visibility; false when none is stored.
    virtual bool WasVisible() const;
    virtual std::string GetVisibilityKey() const = 0;
    // Moves the frame onto the visible bounds of the window's screen (KeepOnScreen below).
    virtual void KeepOnScreen();
    virtual SVFloatingPaletteImp* GetImp() const = 0;

protected:
    void SaveVisibility(bool visible);
};

namespace sv::navigator {

// The frame moved (and, when larger, shrunk) onto the screen's bounds: with empty bounds the
// frame's size at the origin. Per axis, a frame that misses the screen moves to the screen's
// start when it lies before it, and to the start or to where its end meets the screen's end when
// it lies beyond; an overlapping frame only moves forward to the start. A frame that then ends
// beyond the screen shrinks to the screen's extent when larger and moves back to end with it.
SVGenericRect<int> KeepOnScreen(const SVGenericRect<int>& frame, const SVGenericRect<int>& screen);

} // namespace sv::navigator
