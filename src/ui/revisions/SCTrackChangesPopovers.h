#pragma once

// Every script text view made from now on gets its tracked-change popover. The application's
// launch installs it once.
namespace SCTrackChangesPopovers {
void Install();
}
