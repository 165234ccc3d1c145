/*
 * Holds the platform-neutral behaviour of a floating palette and the geometry that brings its
 * frame back onto a screen. SVFloatingPalette reaches its window through GetImp and tests the
 * pointer first, so a palette without a window still answers. Show goes through KeepOnScreen,
 * which asks the window for its frame and screen bounds and hands both to the free function.
 * Visibility is written under the derived class's key by SaveVisibility and read back by
 * WasVisible.
 */
#include "model/navigator/SVFloatingPalette.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVFloatingPaletteImp.h"

#include <algorithm>

namespace sv::navigator {

namespace {

// One axis of KeepOnScreen: the frame's start and extent against the screen's.
void KeepOnAxis(int& start, int& extent, int screenStart, int screenExtent, bool overlaps)
{
    const int screenEnd = screenStart + screenExtent;
    if (start < screenStart)
        start = screenStart;
    else if (!overlaps && start >= screenEnd)
        start = screenExtent <= extent ? screenStart : screenEnd - extent;
    // A frame at 900 with extent 300 on a screen from 0 to 1000 ends at 1200, so it moves to 700;
    // with extent 1400 it shrinks to 1000 and starts at 0.
    if (start + extent > screenEnd) {
        extent = std::min(extent, screenExtent);
        start = screenEnd - extent;
    }
}

} // namespace

SVGenericRect<int> KeepOnScreen(const SVGenericRect<int>& frame, const SVGenericRect<int>& screen)
{
    if (screen.width == 0 || screen.height == 0)
        return {0, 0, frame.width, frame.height};
    SVGenericRect<int> moved = frame;
    // Taken from the untouched frame, since the first KeepOnAxis call already changes moved.
    const bool overlaps = frame.Intersects(screen);
    KeepOnAxis(moved.x, moved.width, screen.x, screen.width, overlaps);
    KeepOnAxis(moved.y, moved.height, screen.y, screen.height, overlaps);
    return moved;
}

} // namespace sv::navigator

void SVFloatingPalette::Prepare()
{
    if (SVFloatingPaletteImp* imp = GetImp())
        imp->Prepare();
}

bool SVFloatingPalette::IsVisible() const
{
    const SVFloatingPaletteImp* imp = GetImp();
    return imp && imp->IsVisible();
}

SVGenericRect<int> SVFloatingPalette::GetFrame() const
{
    const SVFloatingPaletteImp* imp = GetImp();
    return imp ? imp->GetFrame() : SVGenericRect<int>::Zero();
}

void SVFloatingPalette::SetFrame(const SVGenericRect<int>& frame)
{
    if (SVFloatingPaletteImp* imp = GetImp())
        imp->SetFrame(frame);
}

void SVFloatingPalette::Show()
{
    KeepOnScreen();
    SaveVisibility(true);
    if (SVFloatingPaletteImp* imp = GetImp())
        imp->Show();
}

void SVFloatingPalette::Hide()
{
    SaveVisibility(false);
    if (SVFloatingPaletteImp* imp = GetImp())
        imp->Hide();
}

void SVFloatingPalette::SaveVisible()
{
    SaveVisibility(IsVisible());
}

bool SVFloatingPalette::WasVisible() const
{
    bool visible = false;
    SVPreferences().GetBool(GetVisibilityKey(), visible);
    return visible;
}

void SVFloatingPalette::KeepOnScreen()
{
    SVFloatingPaletteImp* imp = GetImp();
    if (!imp)
        return;
    const SVGenericRect<int> frame = imp->GetFrame();
    // The qualified name is needed because the member function of the same name hides the free one
    // here.
    const SVGenericRect<int> kept = sv::navigator::KeepOnScreen(frame, imp->GetScreenBounds());
    if (kept != frame)
        imp->SetFrame(kept);
}

void SVFloatingPalette::SaveVisibility(bool visible)
{
    SVPreferences().SetBool(GetVisibilityKey(), visible);
}
