#pragma once

#include <Qt>

// The modifier keys held now, read from the window system at the moment of the call (not from
// the last event): the hit tests of the navigator's index-card and outline cells let a click
// pass through a cell while Ctrl is held.
namespace sv::ui::tables {

Qt::KeyboardModifiers GetCurrentModifierFlags();

} // namespace sv::ui::tables
