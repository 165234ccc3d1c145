#pragma once

class QWidget;

namespace sv::ui {

// The item-box popover of the script window the widget sits in (made on first use); null
// outside a script window or before the popovers are installed.
QWidget* WindowItemBoxPopover(QWidget& widget);

// Script windows make their item-box popover (SCItemBoxPopoverController), and a script text
// view's link marker shows the board items linked to its paragraph in it: the delayed
// presentation over the marker, stacked from the script's Plotwall. Release takes both back.
void InstallItemBoxPopovers();
void ReleaseItemBoxPopovers();

} // namespace sv::ui
