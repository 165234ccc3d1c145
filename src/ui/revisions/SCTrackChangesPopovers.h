#pragma once

#include <memory>

class SVTrackChangesPopoverLink;

namespace SCTrackChangesPopovers {
// Every script text view made from now on gets its tracked-change popover. The application's
// launch installs it once.
void Install();
// The track-changes commands' link to the popover of the active pane's text view, for one
// command; null when that view has none.
std::unique_ptr<SVTrackChangesPopoverLink> ActiveLink();
}
