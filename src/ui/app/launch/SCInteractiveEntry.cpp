// The interactive user interface's one exported entry. The program (ui/app/main.cpp) loads this
// library only for a launch with windows and calls the entry with its arguments; everything else
// in the library is hidden from the program, whose own copy of the core serves only the
// command-line conversion.
#include "model/app/SVUnhandledException.h"
#include "ui/app/launch/SCInteractiveLaunch.h"

#include <cstdlib>
#include <iostream>

namespace {

bool IsUnset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ScrivoraInteractiveMain(int argc, char** argv) {
    // Windows need a display: without any, Qt would end the process by abort.
    if (IsUnset("QT_QPA_PLATFORM") && IsUnset("DISPLAY") && IsUnset("WAYLAND_DISPLAY")) {
        std::cerr << SCInteractiveLaunch::kNoDisplay << std::endl;
        return SCInteractiveLaunch::kNoDisplayStatus;
    }
    // An exception that escapes the launch ends the program through the unhandled-exception
    // routine, with status 1.
    try {
        SCInteractiveLaunch launch(argc, argv);
        return launch.Exec();
    } catch (...) {
        sv::crash::HandleCaughtException();
    }
}
