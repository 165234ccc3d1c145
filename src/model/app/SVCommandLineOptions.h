#pragma once

#include <optional>
#include <string>
#include <vector>

// The options of a command-line conversion, read from the program's arguments (the program path
// first). Options are whole, case-sensitive arguments that may stand anywhere after the program
// path; for each option the first occurrence counts.
//
// Every argument is an option, the path of the option before it, or the path of a file to open
// (a launch with windows opens them). An argument list with an unknown option, a file beside
// the conversion's options (which take no files), or an option that takes a path but is
// followed by none (the list's end, or an argument that begins with "-" and so is read as an
// option: a path that begins with "-" is written "./-name") is faulty: GetFault says why, and
// nothing in it is taken.
struct SVCommandLineOptions {
    static constexpr char kSource[] = "--svx-src";
    static constexpr char kDestination[] = "--pdf-dest";
    static constexpr char kIncludeTitlePage[] = "--pdf-include-title-page";
    static constexpr char kHelp[] = "--help";
    static constexpr char kVersion[] = "--version";

    static constexpr char kUnknownOption[] = "Unknown option \"%s\"";
    static constexpr char kUnexpectedArgument[] = "Unexpected argument \"%s\"";
    static constexpr char kMissingPath[] = "Missing \"%s\" parameter with a path";

    std::optional<std::string> source;
    std::optional<std::string> destination;
    bool includeTitlePage = false;
    bool help = false;
    bool version = false;
    // The files to open, as written.
    std::vector<std::string> files;
    // The "scrivora://" links (the prefix in any letter case), as written.
    std::vector<std::string> urls;
    // Why the argument list is faulty, in the program's words; empty when it is sound.
    std::string fault;

    bool IsFaulty() const { return !fault.empty(); }
    // A conversion was asked for: a sound list with "--svx-src" and its path.
    bool AsksForConversion() const { return !IsFaulty() && source.has_value(); }
    // A launch with windows was asked for: a sound list with no conversion option, no help and
    // no version.
    bool AsksForInteractiveLaunch() const {
        return !IsFaulty() && !source && !destination && !includeTitlePage && !help && !version;
    }

    static SVCommandLineOptions Parse(const std::vector<std::string>& arguments);
};
