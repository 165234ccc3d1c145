/*
 * Works on path text alone, apart from MakeAbsolute, which asks for the current folder, and
 * CurrentError, which reads errno. Links, "." and ".." are not resolved.
 */
#include "core/files/posix/SVPosixPath.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace sv::posix {

std::string MakeAbsolute(const std::string& path) {
    if (path.empty())
        return path;
    std::string result = path;
    if (result.front() != '/') {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        // When the current folder cannot be found, the path stays relative.
        if (!error)
            result = (current / result).string();
    }
    // The size test keeps "/" itself: "/a//" becomes "/a", "//" becomes "/".
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string LastComponent(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (trimmed == "/")
        return {};
    const std::size_t slash = trimmed.find_last_of('/');
    // "/a/b/" is trimmed to "/a/b" and gives "b"; a bare "b" is its own last component.
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string ParentPath(const std::string& path) {
    if (path.empty())
        return {};
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of('/');
    // A bare name such as "a" has no parent in its text.
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return "/";
    return trimmed.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty())
        return {};
    // Keeps the root from giving "//x".
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool IsEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Call it straight after the failing call, before another one can change errno.
int CurrentError() { return errno != 0 ? errno : EIO; }

} // namespace sv::posix
