/*
 * Asks the installed factory for an offscreen object once, at construction, and forwards to it
 * afterwards.
 */
#include "core/graphics/SVOffscreenGraphics.h"

#include "core/graphics/SVOffscreenGraphicsFactory.h"
#include "core/graphics/SVOffscreenGraphicsImp.h"
#include "core/kernel/SVException.h"

SVOffscreenGraphicsImp::~SVOffscreenGraphicsImp() = default;

SVOffscreenGraphics::SVOffscreenGraphics(SVGraphics* target) {
    auto& factory = SVOffscreenGraphicsFactory::GetInstance();
    if (!factory)
        throw SVException("No offscreen graphics factory", 0);
    mImp = factory->CreateOffscreen(target);
}

SVOffscreenGraphics::~SVOffscreenGraphics() = default;

SVGraphics* SVOffscreenGraphics::GetGraphics() const {
    // Null when the factory returned no object, which the constructor accepts without throwing.
    return mImp ? mImp->GetGraphics() : nullptr;
}
