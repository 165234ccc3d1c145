#pragma once

class QPalette;

// The light and dark looks of document windows, and the system's own appearance. Qt has no
// per-window system appearance: a window takes the dark or the light palette, and the system's
// appearance is read from the application's palette (a dark window colour stands for a dark
// desktop).
namespace sv::ui {

QPalette LightWindowPalette();
QPalette DarkWindowPalette();
// Whether the desktop's palette is a dark one.
bool IsSystemAppearanceDark();
// With "Use System Mode" on, night mode follows the system's appearance (the theme becomes the
// night or the day theme and "Theme changed" is posted); with it off nothing happens.
void InitSystemAppearance();

} // namespace sv::ui
