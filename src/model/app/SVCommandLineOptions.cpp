#include "model/app/SVCommandLineOptions.h"

#include <algorithm>

std::optional<std::string> SVCommandLineOptions::ValueOf(const std::vector<std::string>& arguments,
                                                         const std::string& option) {
    if (arguments.empty())
        return std::nullopt;
    const auto found = std::find(arguments.begin() + 1, arguments.end(), option);
    if (found == arguments.end() || found + 1 == arguments.end())
        return std::nullopt;
    return *(found + 1);
}

SVCommandLineOptions SVCommandLineOptions::Parse(const std::vector<std::string>& arguments) {
    SVCommandLineOptions options;
    options.source = ValueOf(arguments, kSource);
    options.destination = ValueOf(arguments, kDestination);
    options.includeTitlePage =
        arguments.size() > 1 && std::find(arguments.begin() + 1, arguments.end(), kIncludeTitlePage) != arguments.end();
    return options;
}
