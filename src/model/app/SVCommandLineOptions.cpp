/*
 * Reads the argument list in a single pass, then checks the combination of what it found. A fault
 * returns a fresh object that carries only the fault text, so nothing read before it leaks out.
 */
#include "model/app/SVCommandLineOptions.h"

#include "core/strings/SVPlaceholder.h"
#include "model/app/SVURLCommands.h"

#include <cstddef>
#include <string_view>

namespace {

// A lone "-" is too short to be an option and counts as a path or a file.
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

SVCommandLineOptions Faulty(const char* text, const std::string& argument) {
    SVCommandLineOptions options;
    options.fault = sv::FillPlaceholder(text, argument);
    return options;
}

} // namespace

SVCommandLineOptions SVCommandLineOptions::Parse(const std::vector<std::string>& arguments) {
    SVCommandLineOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::optional<std::string>* path = nullptr;
        if (argument == kSource) {
            path = &options.source;
        } else if (argument == kDestination) {
            path = &options.destination;
        } else if (argument == kIncludeTitlePage) {
            options.includeTitlePage = true;
            continue;
        } else if (argument == kHelp) {
            options.help = true;
            continue;
        } else if (argument == kVersion) {
            options.version = true;
            continue;
        } else if (IsOption(argument)) {
            return Faulty(kUnknownOption, argument);
        } else {
            (sv::url::HasPrefix(argument) ? options.urls : options.files).push_back(argument);
            continue;
        }
        // Checked for a repeated option too, so a second "--svx-src" without a path is still a
        // fault.
        if (i + 1 == arguments.size() || IsOption(arguments[i + 1]))
            return Faulty(kMissingPath, argument);
        ++i;
        // A repeated option's path is consumed but dropped: "--svx-src a.svx --svx-src b.svx"
        // leaves a.svx as the source, and b.svx doesn't land in files.
        if (!path->has_value())
            *path = arguments[i];
    }
    // This waits for the end of the loop because a file may stand before the option that rules it
    // out.
    const bool converts = options.source || options.destination || options.includeTitlePage;
    if (converts && !options.files.empty())
        return Faulty(kUnexpectedArgument, options.files.front());
    if (converts && !options.urls.empty())
        return Faulty(kUnexpectedArgument, options.urls.front());
    return options;
}
