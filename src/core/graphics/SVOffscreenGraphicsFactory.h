#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVGraphics;
class SVOffscreenGraphicsImp;

// Makes the platform's offscreen drawing for a target. The platform installs its factory.
class SVOffscreenGraphicsFactory : public SVAbstractSingleton<SVOffscreenGraphicsFactory> {
public:
    // A new offscreen object over the target, which must outlive it.
    virtual std::unique_ptr<SVOffscreenGraphicsImp> CreateOffscreen(SVGraphics* target) = 0;
};
