/*
 * Gives a test its own home by pointing the home, XDG and temporary folder variables into a new
 * folder. The constructor saves the variables before changing them; the destructor restores them
 * and then deletes the folder. The file helpers let tests prepare and inspect what lies there.
 */
#include "support/scoped/SVTempHome.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// SCRIVORA_RESOURCE_DIR is not changed by the constructor, but a test may set it freely, as it is
// restored with the others.
const char* const kSavedVariables[] = {"HOME",   "XDG_DATA_HOME",     "XDG_CONFIG_HOME",      "XDG_CACHE_HOME",
                                       "TMPDIR", "XDG_DOCUMENTS_DIR", "SCRIVORA_RESOURCE_DIR"};

// Gives the owner every right on everything below the folder (links are not followed), so that
// a test's read-only folders can be removed.
void OpenUp(const std::filesystem::path& folder) {
    std::error_code error;
    // The folder itself comes first, since without rights on it the iterator could not list it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Changing permissions through a link would reach its target, perhaps outside the folder.
        if (it->is_symlink(error))
            continue;
        // The rights are added before the increment, which is when the iterator enters the folder.
        // Files need none, because deleting an entry takes write permission on its folder.
        if (it->is_directory(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
    }
}

} // namespace

SVTempHome::SVTempHome() {
    for (const char* name : kSavedVariables) {
        const char* value = ::getenv(name);
        // Keeps an unset variable apart from an empty one, so that it is unset again later.
        mSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    const char* base = ::getenv("TMPDIR");
    // A relative or unset TMPDIR falls back to /tmp, so the root is an absolute path.
    std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/svhome-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("SVTempHome: mkdtemp failed for " + pattern);
    mRoot = pattern;
    MakeFolder(GetHome());
    MakeFolder(GetTemporaryFolder());
    ::setenv("HOME", GetHome().c_str(), 1);
    ::setenv("XDG_DATA_HOME", GetDataHome().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", GetConfigHome().c_str(), 1);
    ::setenv("XDG_CACHE_HOME", GetCacheHome().c_str(), 1);
    ::setenv("TMPDIR", GetTemporaryFolder().c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

SVTempHome::~SVTempHome() {
    for (const auto& [name, value] : mSaved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    // Must come before remove_all, which cannot empty a folder its owner may not write to.
    OpenUp(mRoot);
    std::error_code error;
    std::filesystem::remove_all(mRoot, error);
}

void SVTempHome::MakeFolder(const std::string& path) const {
    std::error_code error;
    // Makes missing parents too; a folder that already exists is no error.
    std::filesystem::create_directories(path, error);
    if (error)
        throw std::runtime_error("SVTempHome: cannot make " + path);
}

void SVTempHome::WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << bytes;
    if (!stream)
        throw std::runtime_error("SVTempHome: cannot write " + path);
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string SVTempHome::ReadFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

bool SVTempHome::Exists(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a dangling link exists too.
    return ::lstat(path.c_str(), &status) == 0;
}

unsigned SVTempHome::Permissions(const std::string& path) {
    struct stat status {};
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100644 becomes 0644. A path that cannot be examined gives 0.
    return ::lstat(path.c_str(), &status) == 0 ? static_cast<unsigned>(status.st_mode & 07777) : 0U;
}

// Permission bits do not normally stop root, so tests relying on a read-only folder can ask first.
bool SVTempHome::IsRoot() { return ::geteuid() == 0; }
