#pragma once

class SVGraphics;

// The platform's offscreen drawing for one target: the graphics to draw into, whose drawing
// ends up in the target by the end of the drawing pass.
class SVOffscreenGraphicsImp {
public:
    SVOffscreenGraphicsImp() = default;
    virtual ~SVOffscreenGraphicsImp();
    SVOffscreenGraphicsImp(const SVOffscreenGraphicsImp&) = delete;
    SVOffscreenGraphicsImp& operator=(const SVOffscreenGraphicsImp&) = delete;

    virtual SVGraphics* GetGraphics() = 0;
};
