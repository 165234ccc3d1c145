/*
 * Finds the standard folders from the environment, the password database, the executable's place
 * and fixed fallbacks, and wraps each path in a spec. The path methods do the searching, and the
 * folder methods pass the result to SpecAt; GetUserSupportFolder and GetTemporaryFolder may also
 * create their folder. The environment is read anew at each call, so a changed variable takes
 * effect at once. The one path remembered is the fallback temporary folder, under a mutex. A
 * missing home folder, or a support folder that cannot be made, throws.
 */
#include "core/files/posix/SVPosixDirectoryFactory.h"

#include "core/files/posix/SVPosixDirectorySpec.h"
#include "core/files/posix/SVPosixPath.h"
#include "core/kernel/SVException.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kUserTemplatesFolderString = 61603;

// An environment variable that holds an absolute path; empty otherwise (relative values are
// ignored, as the XDG rules say).
std::string AbsoluteVariable(const char* name) {
    const char* value = ::getenv(name);
    // This test also drops a variable that is set but empty.
    if (!value || value[0] != '/')
        return {};
    return sv::posix::MakeAbsolute(value);
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates the folder and its missing parents, each private to the user. Throws SVFileException.
void CreateFolders(const std::string& path) {
    if (IsFolder(path))
        return;
    const std::string parent = sv::posix::ParentPath(path);
    // The comparison ends the recursion should a path be its own parent, as a root is.
    if (!parent.empty() && parent != path)
        CreateFolders(parent);
    // EEXIST is no failure, as another process may have made the folder since the first test; the
    // check below then refuses a plain file of that name.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw SVFileException(sv::posix::CurrentError());
    if (!IsFolder(path))
        throw SVFileException(ENOTDIR);
}

// A folder only this user can reach: a real folder (not a link), owned by the user, closed to
// everybody else (tightened when it is not).
bool IsPrivateFolder(const std::string& path) {
    struct stat status {};
    // lstat, not stat, so that a link is refused even when it leads to a folder of the user's.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    // 077 covers the rights of group and others: 0755 leaves 055 and is tightened, 0700 leaves 0
    // and passes.
    if ((status.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

std::string ExecutableFolderPath() {
    std::vector<char> buffer(4096);
    const ssize_t count = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink neither terminates the text nor reports a cut, so a count that fills the buffer is
    // taken as possibly cut and refused.
    if (count <= 0 || static_cast<std::size_t>(count) >= buffer.size())
        return {};
    return sv::posix::ParentPath(std::string(buffer.data(), static_cast<std::size_t>(count)));
}

std::string Lexical(const std::string& path) {
    // Folds ".." by text alone, without following links: "/opt/bin/../share/scrivora" becomes
    // "/opt/share/scrivora".
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// The XDG_DOCUMENTS_DIR entry of a user-dirs.dirs file: a quoted absolute path or one starting
// with $HOME.
std::string DocumentsFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream stream(file);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(stream, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"')
            continue;
        const std::size_t close = value.find('"', 1);
        if (close == std::string::npos)
            continue;
        value = value.substr(1, close - 1);
        // Only a whole $HOME component is replaced: with home "/home/u", "$HOME/Papers" becomes
        // "/home/u/Papers", while "$HOMEX" stays, lacks a leading slash and is dropped.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        if (!value.empty() && value.front() == '/')
            return sv::posix::MakeAbsolute(value);
    }
    return {};
}

SVDirectoryFactory::SpecImp SpecAt(const std::string& path) { return std::make_unique<SVPosixDirectorySpec>(path); }

} // namespace

SVPosixDirectoryFactory::SVPosixDirectoryFactory(NumberedText numberedText) : mNumberedText(std::move(numberedText)) {}

std::string SVPosixDirectoryFactory::GetHomePath() const {
    if (std::string home = AbsoluteVariable("HOME"); !home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // A call that succeeds can still find no entry and leave result null. The entry's strings lie
    // in buffer, which must outlive the use of pw_dir.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        result->pw_dir[0] == '/')
        return sv::posix::MakeAbsolute(result->pw_dir);
    throw SVFileException(ENOENT);
}

std::string SVPosixDirectoryFactory::GetUserSupportPath() const {
    if (std::string data = AbsoluteVariable("XDG_DATA_HOME"); !data.empty())
        return data;
    return GetHomePath() + "/.local/share";
}

std::string SVPosixDirectoryFactory::GetApplicationResourcesPath() const {
    if (const char* folder = ::getenv("SCRIVORA_RESOURCE_DIR"); folder && folder[0] != '\0')
        return sv::posix::MakeAbsolute(folder);
    const std::string executable = ExecutableFolderPath();
    std::vector<std::string> candidates;
    if (!executable.empty()) {
        // For an executable in "/usr/bin" the candidates are "/usr/share/scrivora", then
        // "/usr/bin/resources".
        candidates.push_back(Lexical(executable + "/../share/scrivora"));
        candidates.push_back(executable + "/resources");
    }
    for (const std::string& candidate : candidates)
        if (IsFolder(candidate))
            return candidate;
    // With no candidate on disk the first is still answered, so a caller gets a definite path;
    // only an unknown executable folder gives an empty one.
    return candidates.empty() ? std::string() : candidates.front();
}

std::string SVPosixDirectoryFactory::GetTemporaryPath() const {
    std::string base = AbsoluteVariable("TMPDIR");
    if (base.empty())
        base = "/tmp";
    const std::string owner = std::to_string(::geteuid());
    const std::string usual = sv::posix::Join(base, "scrivora-" + owner);
    // A folder made now and one from an earlier run must pass the same test, since the name is
    // predictable and another user may have taken it.
    if ((::mkdir(usual.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(usual))
        return usual;

    // Somebody else holds the usual name: use a folder of our own making instead.
    std::lock_guard<std::mutex> lock(mTemporaryMutex);
    // The remembered folder serves only while TMPDIR still leads to the same base and the folder
    // still passes the privacy test.
    if (!mFallbackTemporaryPath.empty() && sv::posix::ParentPath(mFallbackTemporaryPath) == base &&
        IsPrivateFolder(mFallbackTemporaryPath))
        return mFallbackTemporaryPath;
    std::string pattern = sv::posix::Join(base, "scrivora-" + owner + "-XXXXXX");
    if (!::mkdtemp(pattern.data()))
        return {};
    mFallbackTemporaryPath = pattern;
    return mFallbackTemporaryPath;
}

std::string SVPosixDirectoryFactory::DataResourcesChild(const char* name) const {
    const std::string resources = GetApplicationResourcesPath();
    // An empty resources path stays empty, so that it never turns into "/Data" at the root.
    // "Templates" adds "/Data/Templates", an empty name just "/Data".
    return resources.empty() ? resources : resources + "/Data" + (name[0] != '\0' ? "/" : "") + name;
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetDirectorySpec(const std::string& path) const { return SpecAt(path); }

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetExecutableFolder() const { return SpecAt(ExecutableFolderPath()); }

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetDataResourcesFolder() const {
    return SpecAt(DataResourcesChild(""));
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetTemplatesFolder() const { return SpecAt(DataResourcesChild("Templates")); }

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetStringListsFolder() const { return SpecAt(DataResourcesChild("Resources")); }

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetTemporaryFolder() const { return SpecAt(GetTemporaryPath()); }

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetUnavailableFolder() const {
    return std::make_unique<SVPosixDirectorySpec>();
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetUserSupportFolder() const {
    const std::string path = GetUserSupportPath();
    // Throws when the folder cannot be made, so that a spec is answered only for a folder that was
    // found or created.
    CreateFolders(path);
    return SpecAt(path);
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetUserDocumentsFolder() const {
    // Fetched before anything else, so a user without a home folder gets an exception even when
    // XDG_DOCUMENTS_DIR is set.
    const std::string home = GetHomePath();
    if (std::string documents = AbsoluteVariable("XDG_DOCUMENTS_DIR"); !documents.empty())
        return SpecAt(documents);
    std::string config = AbsoluteVariable("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    if (std::string documents = DocumentsFromUserDirs(config + "/user-dirs.dirs", home); !documents.empty())
        return SpecAt(documents);
    if (IsFolder(home + "/Documents"))
        return SpecAt(home + "/Documents");
    return SpecAt(home);
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetSharedFolder() const {
    // No folder on Linux is shared by all users and private to them; a shared data folder would
    // expose scripts to every account.
    return std::make_unique<SVPosixDirectorySpec>();
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetApplicationResourcesFolder() const {
    return SpecAt(GetApplicationResourcesPath());
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetSpellingFolder() const {
    return SpecAt(DataResourcesChild("Spelling and Thesaurus"));
}

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetTutorialFolder() const { return SpecAt(DataResourcesChild("Tutorial")); }

SVDirectoryFactory::SpecImp SVPosixDirectoryFactory::GetUserTemplatesFolder() const {
    const std::string name = mNumberedText ? mNumberedText(kUserTemplatesFolderString) : std::string();
    if (!sv::posix::IsEntryName(name))
        return std::make_unique<SVPosixDirectorySpec>();
    // Uses the path, not GetUserSupportFolder, so asking for this folder creates nothing.
    return SpecAt(GetUserSupportPath() + "/Scrivora/" + name);
}
