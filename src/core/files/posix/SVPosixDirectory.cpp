/*
 * Carries out folder operations with POSIX calls on a path worked out afresh from the spec each
 * time; no descriptor or file status is kept between calls. The methods that make or delete an
 * entry first refuse a folder without a path and a name that IsEntryName rejects. Such a refusal
 * comes back as false or as an empty handle, not as an exception.
 */
#include "core/files/posix/SVPosixDirectory.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVFile.h"
#include "core/files/posix/SVPosixDirectorySpec.h"
#include "core/files/posix/SVPosixPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

SVDirectory FolderAt(const std::string& path) {
    return SVDirectory(SVDirectorySpec(std::make_unique<SVPosixDirectorySpec>(path)));
}

SVDirectory NoFolder() { return SVDirectory(SVDirectorySpec()); }

} // namespace

SVPosixDirectory::SVPosixDirectory(SVDirectorySpec spec) : SVDirectoryImp(std::move(spec)) {}

std::string SVPosixDirectory::GetPlainPath() const { return sv::posix::MakeAbsolute(GetPath()); }

SVFile SVPosixDirectory::MakeFile(const std::string& name, int /*fileType*/) {
    const std::string folder = GetPlainPath();
    if (folder.empty() || !sv::posix::IsEntryName(name))
        return SVFile(std::shared_ptr<SVFileImp>());
    const std::string path = sv::posix::Join(folder, name);
    struct stat status {};
    // lstat sees a link itself, so even a dangling link counts as present and no file is made
    // through it.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) {
        // O_EXCL: never truncate or follow something that appeared meanwhile.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0)
            ::close(descriptor);
    }
    // Answered whether the file was just made, was there before or could not be made.
    return SVFile(SVDirectory(GetSpec()), name);
}

bool SVPosixDirectory::DeleteChild(const std::string& name) {
    const std::string folder = GetPlainPath();
    if (folder.empty() || !sv::posix::IsEntryName(name))
        return false;
    // remove takes a file, a link or an empty folder, never a folder's contents.
    return std::remove(sv::posix::Join(folder, name).c_str()) == 0;
}

std::string SVPosixDirectory::GetName() const { return sv::posix::LastComponent(GetPlainPath()); }

// Only names the folder; whether it exists is not checked here.
SVDirectory SVPosixDirectory::GetSubdirectory(const std::string& name) const {
    const std::string path = sv::posix::Join(GetPlainPath(), name);
    return path.empty() ? NoFolder() : FolderAt(path);
}

SVDirectory SVPosixDirectory::CreateSubdirectory(const std::string& name) {
    const std::string folder = GetPlainPath();
    if (folder.empty() || !sv::posix::IsEntryName(name))
        return NoFolder();
    const std::string path = sv::posix::Join(folder, name);
    // Trying mkdir first and reading the error afterwards leaves no gap between a check and the
    // creation.
    if (::mkdir(path.c_str(), 0700) == 0)
        return FolderAt(path);
    if (errno != EEXIST)
        return NoFolder();
    // Only a folder will do: a plain file of that name must not pass for one.
    struct stat status {};
    // stat follows links, so a link to a folder is accepted.
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return FolderAt(path);
    return NoFolder();
}

bool SVPosixDirectory::IsWritable() const {
    const std::string folder = GetPlainPath();
    struct stat status {};
    // Adding or removing entries needs search permission as well as write permission.
    return !folder.empty() && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool SVPosixDirectory::SetStandardPermissions() {
    const std::string folder = GetPlainPath();
    // Unlike the mode given to mkdir, this one is not narrowed by the umask.
    return !folder.empty() && ::chmod(folder.c_str(), 0700) == 0;
}
