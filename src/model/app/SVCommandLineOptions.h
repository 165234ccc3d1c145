#pragma once

#include <optional>
#include <string>
#include <vector>

// The options of a command-line conversion, read from the program's arguments (the program path
// first). Options are whole, case-sensitive arguments that may stand anywhere after the program
// path; for each option the first occurrence counts, and an option that takes a path is absent
// when it is the last argument.
struct SVCommandLineOptions {
    static constexpr char kSource[] = "--svx-src";
    static constexpr char kDestination[] = "--pdf-dest";
    static constexpr char kIncludeTitlePage[] = "--pdf-include-title-page";

    std::optional<std::string> source;
    std::optional<std::string> destination;
    bool includeTitlePage = false;

    // A conversion was asked for: "--svx-src" followed by a value.
    bool AsksForConversion() const { return source.has_value(); }

    static SVCommandLineOptions Parse(const std::vector<std::string>& arguments);
    // The value after the first occurrence of the option; none when absent or last.
    static std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, const std::string& option);
};
