#pragma once

#include <memory>

class SVGraphics;
class SVOffscreenGraphicsImp;

// The core's handle to offscreen drawing for one drawing pass over a target: draw into
// GetGraphics. Made by the offscreen graphics factory; throws SVException when none is installed.
class SVOffscreenGraphics {
public:
    explicit SVOffscreenGraphics(SVGraphics* target);
    ~SVOffscreenGraphics();

    SVGraphics* GetGraphics() const;

private:
    std::shared_ptr<SVOffscreenGraphicsImp> mImp;
};
