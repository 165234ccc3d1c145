#include "core/files/SVAtomicFileWriter.h"

#include "core/files/posix/SVPosixIO.h"
#include "core/files/posix/SVPosixPath.h"
#include "core/kernel/SVException.h"
#include "core/strings/SVEncodings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Room for ".", ".XXXXXX.svtmp" and the name within the 255 bytes a file name may have.
constexpr std::size_t kTemporaryNameBytes = 200;
// Ends the names of this class's temporaries, so that a sweep never takes a file of someone else.
constexpr std::string_view kTemporarySuffix = ".svtmp";
// Ends the name an unnamed temporary is linked under for the moment before its rename. Its
// writer holds it locked from before the link until after the rename, so an unlocked one was
// left by a writer killed in that moment and goes at once.
constexpr std::string_view kLinkedSuffix = ".svlink";
constexpr std::size_t kRandomLength = 6;
// A temporary its writer holds no lock on and that has not changed for so long was left by a
// writer that was killed (the wait covers the moment between making a temporary and locking it).
constexpr std::time_t kStaleAfterSeconds = 60;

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

// The temporaries of a target are named "." + the name (cut to fit) + "." + six letters or digits
// + ".svtmp"; this is the part before the letters.
std::string TemporaryPrefix(const std::string& name) {
    std::string prefix(1, '.');
    prefix.append(name, 0, sv::UTF8PrefixLength(name, kTemporaryNameBytes));
    prefix += '.';
    return prefix;
}

// The target's name (cut to fit) that a temporary's name with the suffix holds; empty for other
// names.
std::string_view TargetOfTemporary(std::string_view entry, std::string_view suffix) {
    if (entry.size() <= 2 + kRandomLength + suffix.size() || entry[0] != '.' || !entry.ends_with(suffix))
        return {};
    const std::size_t random = entry.size() - suffix.size() - kRandomLength;
    if (entry[random - 1] != '.')
        return {};
    const std::string_view letters = entry.substr(random, kRandomLength);
    if (!std::all_of(letters.begin(), letters.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
        return {};
    return entry.substr(1, random - 2);
}

std::string RandomLetters() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[kRandomLength] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    std::string letters;
    for (unsigned char byte : bytes)
        letters.push_back(kLetters[byte % (sizeof kLetters - 1)]);
    return letters;
}

// Gives the unnamed file of the descriptor a name; 0 or the error number.
int LinkUnnamed(int descriptor, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error != ENOENT)
        return error;
    // No process file system: allowed to a privileged process only.
    return ::linkat(descriptor, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

bool UnnamedFilesAreUsable() { return ::access("/proc/self/fd", F_OK) == 0; }

} // namespace

SVAtomicFileWriter::SVAtomicFileWriter(const std::string& targetPath, mode_t newFileMode, Temporary temporary)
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

    const std::string prefix = TemporaryPrefix(name);
    mTemporaryPrefix = sv::posix::Join(mFolderPath, prefix);
    const std::string_view own = std::string_view(prefix).substr(1, prefix.size() - 2);
    SweepStaleTemporaries(mFolderPath, [own](std::string_view target) { return target == own; });

    if (temporary == Temporary::kUnnamed && UnnamedFilesAreUsable()) {
        mDescriptor = ::open(mFolderPath.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        // File systems without unnamed files refuse in one of these ways; the temporary is named then.
        if (mDescriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            ThrowForError(sv::posix::CurrentError());
    }
    if (mDescriptor < 0) {
        const std::string pattern = mTemporaryPrefix + "XXXXXX" + std::string(kTemporarySuffix);
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        mDescriptor = ::mkostemps(buffer.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
        if (mDescriptor < 0)
            ThrowForError(sv::posix::CurrentError());
        mTemporaryPath = buffer.data();
    }
    // Tells a sweep of another writer that this temporary is at work (where the file system locks).
    ::flock(mDescriptor, LOCK_EX | LOCK_NB);
}

namespace {

// Removes the folder's temporaries that the test accepts: each one a regular file of this user
// with one name that no writer holds locked, and still the one under its name when removed.
// `minimumAge` is how long it must have been left unchanged.
void SweepFolder(const std::string& folder, std::time_t minimumAge, const std::function<bool(std::string_view)>& take) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int folderDescriptor = ::dirfd(listing);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!take(entry->d_name))
            continue;
        const int descriptor = ::openat(folderDescriptor, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            opened.st_nlink == 1 && now - opened.st_mtime >= minimumAge &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderDescriptor, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(folderDescriptor, entry->d_name, 0);
        ::close(descriptor);
    }
    ::closedir(listing);
}

} // namespace

void SVAtomicFileWriter::SweepStaleTemporaries(const std::string& folder,
                                               const std::function<bool(std::string_view)>& isTarget) {
    SweepFolder(folder, kStaleAfterSeconds, [&isTarget](std::string_view entry) {
        const std::string_view target = TargetOfTemporary(entry, kTemporarySuffix);
        return !target.empty() && isTarget(target);
    });
    SweepLinkedTemporaries(folder);
}

void SVAtomicFileWriter::SweepLinkedTemporaries(const std::string& folder) {
    SweepFolder(folder, 0, [](std::string_view entry) { return !TargetOfTemporary(entry, kLinkedSuffix).empty(); });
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

    if (mTemporaryPath.empty()) {
        CommitUnnamed(replaceExisting);
    } else {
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
    }
    SyncFolder(mFolderPath);
}

// A name is linked to the unnamed file only now: the target's own name when it may not be
// replaced (the link fails when the name is taken), else a free temporary name, which is then
// renamed over the target. The descriptor stays open, and the file locked, until it is done.
void SVAtomicFileWriter::CommitUnnamed(bool replaceExisting) {
    if (!replaceExisting) {
        if (const int error = LinkUnnamed(mDescriptor, mTargetPath); error != 0)
            Fail(error);
    } else {
        std::string linked;
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            linked = mTemporaryPrefix + RandomLetters() + std::string(kLinkedSuffix);
            error = LinkUnnamed(mDescriptor, linked);
        }
        if (error != 0)
            Fail(error);
        if (::rename(linked.c_str(), mTargetPath.c_str()) != 0) {
            error = sv::posix::CurrentError();
            ::unlink(linked.c_str());
            Fail(error);
        }
    }
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    ::close(descriptor); // the data is synced and named: a late close error changes nothing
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
