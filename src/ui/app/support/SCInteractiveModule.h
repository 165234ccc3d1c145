#pragma once

#include <string>

namespace sv::ui {

// The library of the interactive user interface, built beside the program, and its entry
// (int (int argc, char** argv), the program's arguments).
inline constexpr char kInteractiveModuleName[] = "libscrivora_interactive.so";
inline constexpr char kInteractiveEntryName[] = "ScrivoraInteractiveMain";
// The line printed when the library cannot be used, followed by the path and the loader's reason.
inline constexpr char kInteractiveModuleFailure[] = "The interactive user interface could not be loaded: ";
inline constexpr int kInteractiveModuleFailureStatus = 1;

// The library of the command-line conversion, built beside the program, and its entry
// (int (int argc, char** argv, int fonts): the program's arguments and whether the program has
// made the project's font configuration current, an SCFontConfigurationPreload::State).
inline constexpr char kConversionModuleName[] = "libscrivora_conversion.so";
inline constexpr char kConversionEntryName[] = "ScrivoraConversionMain";
inline constexpr char kConversionModuleFailure[] = "The conversion could not be loaded: ";

// The folder that holds the running program (the link /proc/self/exe names), with a trailing
// "/"; empty when it cannot be read.
std::string GetProgramFolder();

// Loads the library from the program's folder and runs its entry, answering its exit status. A
// library that is missing, cannot be loaded or has no entry gets one line on the error stream
// (kInteractiveModuleFailure, the path, the loader's reason) and kInteractiveModuleFailureStatus.
// The library stays loaded until the process ends.
int RunInteractiveModule(int argc, char** argv);
// The same for the conversion's library (kConversionModuleFailure on failure), with the project's
// font configuration read on a thread of its own while the library is loaded.
int RunConversionModule(int argc, char** argv);

} // namespace sv::ui
