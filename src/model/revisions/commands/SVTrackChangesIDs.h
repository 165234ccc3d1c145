#pragma once

// The numbers of the track-changes commands and of their undo steps. They are two separate sets
// that happen to share numbers with different meanings (1104 is the menu's toggle as a command
// but "accept one change" as an undo step; 1105 accept all / reject one; 1106 reject all /
// accept all; 1107 accept one / reject all), so they are kept in two enums that do not convert
// into each other.

// Menu tags, toolbar tags and the ids the command road switches on.
enum class SVTrackChangesCommandID : int {
    kToggleMenu = 1104,    // turn tracking on or off, the menu item (titles, no state)
    kAcceptAll = 1105,
    kRejectAll = 1106,
    kAccept = 1107,        // the change at the caret, or the one the popover shows
    kReject = 1108,
    kToggleToolbar = 1109, // turn tracking on or off, the toolbar item (titles and state)
    kNext = 1110,
    kPrevious = 1111,
};

// The undo steps the commands record on the script text.
enum class SVTrackChangesUndoKind : int {
    kTrackingOff = 1100,
    kTrackingOn = 1101,
    kAcceptOne = 1104,
    kRejectOne = 1105,
    kAcceptAll = 1106,
    kRejectAll = 1107,
};

constexpr int ToInt(SVTrackChangesCommandID id) { return static_cast<int>(id); }
constexpr int ToInt(SVTrackChangesUndoKind kind) { return static_cast<int>(kind); }
