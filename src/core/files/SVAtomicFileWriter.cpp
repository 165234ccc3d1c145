#include "core/files/SVAtomicFileWriter.h"

#include "core/files/posix/SVPosixIO.h"
#include "core/files/posix/SVPosixPath.h"
#include "core/kernel/SVException.h"
#include "core/strings/SVEncodings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Room for ".", ".XXXXXX" and the name within the 255 bytes a file name may have.
constexpr std::size_t kTemporaryNameBytes = 200;

[[noreturn]] void ThrowForError(int error) {
    if (error == ENOSPC || error == EDQUOT)
        throw SVDiskFullException(error);
    if (error == ENOENT || error == ENOTDIR)
        throw SVPathNotFoundException(error);
    throw SVFileException(error);
}

std::string ResolveTarget(const std::string& path) {
    const std::string absolute = sv::posix::MakeAbsolute(path);
    struct stat status {};
    if (::lstat(absolute.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return absolute;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute : resolved.string();
}

void SyncFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // The rename is done; a folder that cannot be synced (some file systems refuse) changes
    // nothing about the result.
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

SVAtomicFileWriter::SVAtomicFileWriter(const std::string& targetPath, mode_t newFileMode)
    : mTargetPath(ResolveTarget(targetPath)), mMode(newFileMode) {
    const std::string name = sv::posix::LastComponent(mTargetPath);
    mFolderPath = sv::posix::ParentPath(mTargetPath);
    if (name.empty() || mFolderPath.empty())
        ThrowForError(ENOENT);

    struct stat status {};
    if (::stat(mTargetPath.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            ThrowForError(EISDIR);
        mMode = status.st_mode & 07777;
    }

    std::string temporaryName(1, '.');
    temporaryName.append(name, 0, sv::UTF8PrefixLength(name, kTemporaryNameBytes));
    temporaryName.append(".XXXXXX");
    const std::string pattern = sv::posix::Join(mFolderPath, temporaryName);
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    mDescriptor = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (mDescriptor < 0)
        ThrowForError(sv::posix::CurrentError());
    mTemporaryPath = buffer.data();
}

SVAtomicFileWriter::~SVAtomicFileWriter() { Abandon(); }

void SVAtomicFileWriter::Write(const void* bytes, std::size_t count) {
    if (mDescriptor < 0)
        ThrowForError(EBADF);
    if (!sv::posix::WriteAll(mDescriptor, bytes, count))
        Fail(sv::posix::CurrentError());
}

void SVAtomicFileWriter::SetPermissions(mode_t mode) { mMode = mode & 07777; }

void SVAtomicFileWriter::Commit(bool replaceExisting) {
    if (mDescriptor < 0)
        ThrowForError(EBADF);
    struct stat target {};
    // Keep the owner of a replaced file where that is allowed (root, or the owner keeping its own
    // group); where it is not, the new file is ours, as any new file would be.
    if (replaceExisting && ::stat(mTargetPath.c_str(), &target) == 0 &&
        (target.st_uid != ::geteuid() || target.st_gid != ::getegid()) &&
        ::fchown(mDescriptor, target.st_uid, target.st_gid) != 0) {
        // Not permitted: nothing to undo.
    }
    if (::fchmod(mDescriptor, mMode) != 0 || ::fsync(mDescriptor) != 0)
        Fail(sv::posix::CurrentError());
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    if (::close(descriptor) != 0)
        Fail(sv::posix::CurrentError());

    if (replaceExisting) {
        if (::rename(mTemporaryPath.c_str(), mTargetPath.c_str()) != 0)
            Fail(sv::posix::CurrentError());
    } else {
        // link fails when the name is taken, which rename would silently replace.
        if (::link(mTemporaryPath.c_str(), mTargetPath.c_str()) != 0)
            Fail(sv::posix::CurrentError());
        ::unlink(mTemporaryPath.c_str());
    }
    mTemporaryPath.clear();
    SyncFolder(mFolderPath);
}

void SVAtomicFileWriter::Abandon() noexcept {
    if (mDescriptor >= 0) {
        ::close(mDescriptor);
        mDescriptor = -1;
    }
    if (!mTemporaryPath.empty()) {
        ::unlink(mTemporaryPath.c_str());
        mTemporaryPath.clear();
    }
}

void SVAtomicFileWriter::Fail(int error) {
    Abandon();
    ThrowForError(error);
}

namespace sv {

void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode) {
    SVAtomicFileWriter writer(path, newFileMode);
    writer.Write(bytes);
    writer.Commit();
}

} // namespace sv
