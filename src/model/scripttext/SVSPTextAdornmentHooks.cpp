/*
 * Keeps the two installed callbacks in function-local statics, so each slot is built on first use,
 * whatever the start-up order. A setter replaces the slot's content; the getters return
 * references, so a held reference sees later installations too.
 */
#include "model/scripttext/SVSPTextAdornmentHooks.h"

#include <utility>

namespace {

SVSPTextAdornmentHooks::Drawer& DrawerSlot()
{
    static SVSPTextAdornmentHooks::Drawer drawer;
    return drawer;
}

SVSPTextAdornmentHooks::ClickHandler& ClickSlot()
{
    static SVSPTextAdornmentHooks::ClickHandler handler;
    return handler;
}

} // namespace

void SVSPTextAdornmentHooks::SetDrawer(Drawer drawer)
{
    DrawerSlot() = std::move(drawer);
}

const SVSPTextAdornmentHooks::Drawer& SVSPTextAdornmentHooks::GetDrawer()
{
    return DrawerSlot();
}

void SVSPTextAdornmentHooks::SetClickHandler(ClickHandler handler)
{
    ClickSlot() = std::move(handler);
}

const SVSPTextAdornmentHooks::ClickHandler& SVSPTextAdornmentHooks::GetClickHandler()
{
    return ClickSlot();
}
