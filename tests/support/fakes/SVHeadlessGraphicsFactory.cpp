/*
 * Supplies drawing objects and screen measurements without a display. Graphics made by one factory
 * share its log, and screen queries are answered from the list the test filled. The scoped helper
 * installs such a factory globally and resets the global one when destroyed.
 */
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include "core/graphics/SVNullPaintSurface.h"

#include <algorithm>

std::unique_ptr<SVGraphicsImp> SVHeadlessGraphicsFactory::CreateGraphicsImp() {
    ++mCreatedGraphics;
    return std::make_unique<SVRecordingGraphicsImp>(mLog);
}

bool SVHeadlessGraphicsFactory::Supports(const void*) { return true; }

float SVHeadlessGraphicsFactory::GetHorizontalResolution() { return mResolution; }

float SVHeadlessGraphicsFactory::GetVerticalResolution() { return GetHorizontalResolution(); }

int SVHeadlessGraphicsFactory::GetScreenCount() { return static_cast<int>(mScreens.size()); }

SVGenericRect<int> SVHeadlessGraphicsFactory::GetScreenFrame(int index, bool) {
    // An index outside the list gives a default rectangle instead of reading past the vector.
    if (index < 0 || index >= GetScreenCount())
        return SVGenericRect<int>();
    return mScreens[static_cast<std::size_t>(index)].visibleFrame;
}

SVGenericRect<int> SVHeadlessGraphicsFactory::GetDesktopBounds(bool belowMenuBar) {
    int left = 0;
    int top = 0;
    int right = 10;
    int bottom = 10;
    // Screens may lie left of or above the origin: 1920 by 1080 at 0, 0 with 1280 by 1024 at
    // -1280, 0 gives x -1280, width 3200, height 1080.
    for (const Screen& screen : mScreens) {
        left = std::min(left, screen.frame.x);
        top = std::min(top, screen.frame.y);
        right = std::max(right, screen.frame.x + screen.frame.width);
        bottom = std::max(bottom, screen.frame.y + screen.frame.height);
    }
    SVGenericRect<int> bounds(left, top, right - left, bottom - top);
    if (belowMenuBar)
        bounds.height -= mMenuBarHeight;
    return bounds;
}

std::unique_ptr<SVPaintSurfaceImp> SVHeadlessGraphicsFactory::CreatePaintSurface() {
    return std::make_unique<SVNullPaintSurface>();
}

std::unique_ptr<SVPaintSurfaceImp> SVHeadlessGraphicsFactory::CreatePaintSurface(void*) { return CreatePaintSurface(); }

SVScopedGraphicsFactory::SVScopedGraphicsFactory() {
    auto factory = std::make_unique<SVHeadlessGraphicsFactory>();
    // Taken before the move, which leaves the local pointer empty.
    mFactory = factory.get();
    SVGraphicsFactory::GetInstance(std::move(factory));
}

SVScopedGraphicsFactory::~SVScopedGraphicsFactory() { SVGraphicsFactory::Reset(); }
