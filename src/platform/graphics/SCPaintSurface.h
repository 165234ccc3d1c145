#pragma once

#include "core/graphics/SVNullPaintSurface.h"

// The paint surface the graphics factory hands out where no view is known yet: no window, no
// view, never valid; points keep their place on the way to the screen.
class SCPaintSurface : public SVNullPaintSurface {
public:
    SCPaintSurface() = default;
};
