/*
 * Answers questions about one folder path stored in mPath, which the constructor makes absolute
 * once and nothing here changes afterwards. GetPath adds the trailing "/" for callers ("/tmp"
 * gives "/tmp/", while "/" stays as it is); the other methods work on the plain path.
 */
#include "core/files/posix/SVPosixDirectorySpec.h"

#include "core/files/posix/SVPosixPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

SVPosixDirectorySpec::SVPosixDirectorySpec(const std::string& path) : mPath(sv::posix::MakeAbsolute(path)) {}

bool SVPosixDirectorySpec::Exists() const {
    if (mPath.empty())
        return false;
    struct stat status {};
    return ::stat(mPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && ::access(mPath.c_str(), X_OK) == 0;
}

std::string SVPosixDirectorySpec::GetPath() const {
    if (mPath.empty())
        return {};
    return mPath == "/" ? mPath : mPath + "/";
}

std::string SVPosixDirectorySpec::GetParentPath() const { return sv::posix::ParentPath(mPath); }

bool SVPosixDirectorySpec::IsEqual(const SVDirectorySpecImp& other) const {
    // The other path goes through the same MakeAbsolute as mPath, so both sides are compared in
    // one form. Two specs without location are not equal, and a path that cannot be resolved gives
    // false instead of throwing.
    const std::string otherPath = sv::posix::MakeAbsolute(other.GetPath());
    if (mPath.empty() || otherPath.empty())
        return false;
    std::error_code error;
    const auto mine = std::filesystem::weakly_canonical(mPath, error);
    if (error)
        return false;
    const auto theirs = std::filesystem::weakly_canonical(otherPath, error);
    if (error)
        return false;
    return mine == theirs;
}

std::string SVPosixDirectorySpec::GetName() const { return sv::posix::LastComponent(mPath); }
