/*
 * Decides which addresses and paths may be handed to another application. Addresses are matched
 * against one pattern; paths are resolved on disk first and then judged by what they lead to, so a
 * file system error means refusal.
 */
#include "core/services/app/SVApplicationLauncher.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <regex>
#include <system_error>

namespace {

const std::regex& LaunchableExpression() {
    static const std::regex expression("^(https?:\\/\\/|mailto:).+", std::regex::ECMAScript);
    return expression;
}

constexpr std::array<const char*, 4> kDocumentExtensions = {".svx", ".svxt", ".svr", ".svt"};

} // namespace

bool SVApplicationLauncher::IsURLAllowed(const std::string& url) {
    return std::regex_match(url, LaunchableExpression());
}

bool SVApplicationLauncher::IsOpenablePath(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code error;
    // Resolves links and fails when nothing exists there, so a link named notes.svx that leads to
    // run.sh is judged as .sh and refused.
    const std::filesystem::path target = std::filesystem::canonical(std::filesystem::path(path), error);
    if (error)
        return false;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (error)
        return false;
    if (std::filesystem::is_directory(status))
        return true;
    if (!std::filesystem::is_regular_file(status))
        return false;
    std::string extension = target.extension().string();
    // The table is in lower case, so .SVX passes as .svx.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) != kDocumentExtensions.end();
}
