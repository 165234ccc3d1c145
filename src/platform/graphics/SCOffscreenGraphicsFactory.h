#pragma once

#include "core/graphics/SVOffscreenGraphicsFactory.h"
#include "core/graphics/SVOffscreenGraphicsImp.h"

// Offscreen drawing that goes straight to the target: Qt's views are already double-buffered,
// and QPainter can draw only into the target's own paint event, so a buffer would add a copy and
// nothing else.
class SCOffscreenGraphicsImp : public SVOffscreenGraphicsImp {
public:
    explicit SCOffscreenGraphicsImp(SVGraphics* target) : mTarget(target) {}
    SVGraphics* GetGraphics() override { return mTarget; }

private:
    SVGraphics* mTarget;
};

class SCOffscreenGraphicsFactory : public SVOffscreenGraphicsFactory {
public:
    std::unique_ptr<SVOffscreenGraphicsImp> CreateOffscreen(SVGraphics* target) override {
        return std::make_unique<SCOffscreenGraphicsImp>(target);
    }
};
