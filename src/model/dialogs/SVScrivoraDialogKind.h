#pragma once

#include <cstdint>

// The dialogs of the application as a whole, by the code core code asks for them with.
enum class SVScrivoraDialogKind : std::uint8_t {
    kEULA = 0,     // the end-user agreement
    kWhatsNew = 1, // the new features of this version
    kOnLaunch = 2, // the launch window of recent scripts and new/open choices
    kAbout = 3,    // the About box
    kOptedIn = 4,  // the usage-data consent dialog
};
