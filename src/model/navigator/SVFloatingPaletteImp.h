#pragma once

#include "core/geometry/SVGenericRect.h"

// The platform window of a floating palette: a utility window that floats over the document
// windows.
class SVFloatingPaletteImp {
public:
    SVFloatingPaletteImp() = default;
    SVFloatingPaletteImp(const SVFloatingPaletteImp&) = delete;
    SVFloatingPaletteImp& operator=(const SVFloatingPaletteImp&) = delete;
    virtual ~SVFloatingPaletteImp() = default;

    virtual void Prepare() {}
    virtual bool IsVisible() const = 0;
    virtual SVGenericRect<int> GetFrame() const = 0;
    virtual void SetFrame(const SVGenericRect<int>& frame) = 0;
    // The visible bounds of the screen that holds the window (an empty rectangle without one).
    virtual SVGenericRect<int> GetScreenBounds() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void MakeKey() = 0;
    virtual bool IsKey() const = 0;
};
