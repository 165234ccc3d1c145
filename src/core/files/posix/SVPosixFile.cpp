/*
 * Works on one file through its absolute path and, while open, a descriptor that the object owns
 * and closes itself. Name, date, identity and attribute calls go by the path and need no Open; an
 * empty path makes them fail or answer neutrally. CopyTo and the cross-file-system branch of
 * MoveTo share CopyContents, which reports by exception, and both turn that into their own result.
 * The type, creator and flag methods each read the whole attribute record, change one field and
 * write the record back.
 */
#include "core/files/posix/SVPosixFile.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/files/SVFileTypeMap.h"
#include "core/files/posix/SVPosixDirectorySpec.h"
#include "core/files/posix/SVPosixPath.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVScopeGuard.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr const char* kFinderInfoAttribute = "user.scrivora.finderinfo";
constexpr std::size_t kFinderInfoSize = 10;

// Stores the highest byte first, whatever the byte order of the machine: the shifts are 24, 16, 8
// and 0, so 0x54455854 becomes 54 45 58 54. GetCode reverses this.
void PutCode(unsigned char (&bytes)[4], const SVFourCharCode& code) {
    const auto value = static_cast<std::uint32_t>(code.GetStoredCode());
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Builds the value unsigned, so that shifting a first byte of 0x80 or more does not go through a
// signed type.
std::int32_t GetCode(const unsigned char (&bytes)[4]) {
    std::uint32_t value = 0;
    for (unsigned char byte : bytes)
        value = (value << 8) | byte;
    return static_cast<std::int32_t>(value);
}

// Copies the file at source into target through an atomic writer. Throws on failure.
void CopyContents(const std::string& source, const std::string& target, bool replace) {
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        throw SVFileException(sv::posix::CurrentError());
    const SVScopeGuard closer([input] { ::close(input); });
    struct stat status {};
    // Asks the open descriptor, not the path, so the type and mode belong to the very file that is
    // read below, even if the path is renamed meanwhile.
    if (::fstat(input, &status) != 0)
        throw SVFileException(sv::posix::CurrentError());
    // Whatever is not a regular file, a device or pipe included, is reported as EISDIR.
    if (!S_ISREG(status.st_mode))
        throw SVFileException(EISDIR);
    // The mask drops the file-type bits and keeps the permissions: 0100640 is passed on as 0640.
    SVAtomicFileWriter writer(target, status.st_mode & 07777);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(input, buffer, sizeof buffer);
        if (count < 0) {
            // A signal interrupted the read before any data arrived, so the same read is repeated.
            if (errno == EINTR)
                continue;
            throw SVFileException(sv::posix::CurrentError());
        }
        if (count == 0)
            break;
        writer.Write(buffer, static_cast<std::size_t>(count));
    }
    writer.Commit(replace);
}

} // namespace

// A path holding a NUL byte leaves the object empty. The system calls take c_str() and would stop
// at the NUL, thus acting on a different, shorter path.
SVPosixFile::SVPosixFile(const std::string& path) {
    if (path.find('\0') == std::string::npos)
        mPath = sv::posix::MakeAbsolute(path);
}

SVPosixFile::SVPosixFile(const SVDirectory& folder, const std::string& name)
    : SVPosixFile(sv::posix::Join(folder.GetPath(), name)) {}

SVPosixFile::~SVPosixFile() { Close(); }

SVDirectorySpec SVPosixFile::GetDirectorySpec() const {
    if (mPath.empty())
        return SVDirectorySpec();
    return SVDirectorySpec(std::make_unique<SVPosixDirectorySpec>(sv::posix::ParentPath(mPath)));
}

int SVPosixFile::GetType() const {
    // The stored type code is consulted only when the base class finds no type, so it cannot
    // override a known one. A code of zero counts as no code.
    const int type = SVFileImp::GetType();
    if (type != sv::fs::SVFileTypeMap::kUnknown)
        return type;
    FinderInfo info{};
    if (ReadFinderInfo(info) != 0)
        return sv::fs::SVFileTypeMap::kUnknown;
    const std::int32_t code = GetCode(info.type);
    if (code == 0)
        return sv::fs::SVFileTypeMap::kUnknown;
    return sv::fs::SVFileTypeMap::TypeFromCode(SVFourCharCode(code));
}

bool SVPosixFile::IsWritable() const {
    struct stat status {};
    return !mPath.empty() && ::stat(mPath.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
           ::access(mPath.c_str(), W_OK) == 0;
}

bool SVPosixFile::CopyTo(const SVFileSpec& destination, bool overwrite) {
    const SVDirectorySpec folder = destination.GetDirectory();
    if (mPath.empty() || !folder.Exists())
        return false;
    const std::string target = sv::posix::Join(folder.GetPath(), destination.GetName());
    if (target.empty())
        return false;
    try {
        CopyContents(mPath, target, overwrite);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string SVPosixFile::GetModificationDate() const { return GetModificationDate("yyyy-MM-dd HH:mm:ss"); }

std::string SVPosixFile::GetName() const { return sv::posix::LastComponent(mPath); }

int SVPosixFile::Open(bool writable) {
    // Reopening drops the earlier descriptor first, so after a failed Open the file is closed,
    // even if it was open before.
    Close();
    if (mPath.empty())
        return ENOENT;
    const int descriptor = ::open(mPath.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (descriptor < 0)
        return sv::posix::CurrentError();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        // The error is picked before close, which may change errno. A failed fstat leaves the
        // zeroed status, which is not a folder, so errno is used then.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : sv::posix::CurrentError();
        ::close(descriptor);
        return error;
    }
    mDescriptor = descriptor;
    return 0;
}

bool SVPosixFile::IsSame(const SVFileImp& other) const {
    // A file that is not there has no identity, so two missing files are not the same even when
    // their paths match.
    const auto mine = GetIdentity();
    if (!mine)
        return false;
    if (const auto* file = dynamic_cast<const SVPosixFile*>(&other)) {
        const auto theirs = file->GetIdentity();
        return theirs && *mine == *theirs;
    }
    // Another implementation offers no identity, so a temporary object built from its path
    // supplies one.
    const SVPosixFile theirs(other.GetPath());
    const auto identity = theirs.GetIdentity();
    return identity && *mine == *identity;
}

std::string SVPosixFile::GetModificationDate(const std::string& pattern) const {
    struct stat status {};
    if (mPath.empty() || ::stat(mPath.c_str(), &status) != 0)
        return {};
    // UDate counts milliseconds since 1970: 1 s and 500000000 ns give 1500.0. The integer division
    // cuts off fractions of a millisecond.
    const UDate when = static_cast<double>(status.st_mtim.tv_sec) * 1000.0 +
                       static_cast<double>(status.st_mtim.tv_nsec / 1000000);
    UErrorCode error = U_ZERO_ERROR;
    // The root locale keeps the text independent of the user's language settings. An empty pattern
    // means month, day and year.
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern.empty() ? "MM-dd-yyyy" : pattern),
                                 icu::Locale::getRoot(), error);
    if (U_FAILURE(error))
        return {};
    // The date is given in GMT, not local time. The format takes ownership of the zone passed to
    // it, while getGMT returns a shared one, hence the clone.
    format.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    icu::UnicodeString text;
    format.format(when, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

bool SVPosixFile::MakeReadOnly() { return !mPath.empty() && ::chmod(mPath.c_str(), 0444) == 0; }

// Resetting to -1 makes repeated calls harmless; Open and the destructor both call this without
// checking the state.
void SVPosixFile::Close() {
    if (mDescriptor >= 0) {
        ::close(mDescriptor);
        mDescriptor = -1;
    }
}

int SVPosixFile::MoveTo(const SVFileSpec& destination, bool replace) {
    const SVDirectorySpec folder = destination.GetDirectory();
    if (!folder.Exists())
        return kDirectoryNotFound;
    const std::string target = sv::posix::Join(folder.GetPath(), destination.GetName());
    if (mPath.empty() || target.empty())
        return ENOENT;
    // RENAME_NOREPLACE lets the kernel test for the destination and rename in one step, so no file
    // created in between can be overwritten.
    const int result = replace ? ::rename(mPath.c_str(), target.c_str())
                               : ::renameat2(AT_FDCWD, mPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0) {
        const int error = sv::posix::CurrentError();
        if (error != EXDEV)
            return error;
        // Another file system: copy whole, then remove the original.
        try {
            CopyContents(mPath, target, replace);
        } catch (const SVException& e) {
            // A code of 0 would read as success to the caller, so it becomes EIO.
            return e.GetCode() != 0 ? e.GetCode() : EIO;
        }
        // The original goes only after the copy is committed. If unlink fails, both files exist
        // and mPath still names the original.
        if (::unlink(mPath.c_str()) != 0)
            return sv::posix::CurrentError();
    }
    mPath = sv::posix::MakeAbsolute(target);
    return 0;
}

int SVPosixFile::ReadFinderInfo(FinderInfo& info) const {
    info = FinderInfo{};
    if (mPath.empty())
        return ENOENT;
    unsigned char bytes[kFinderInfoSize] = {};
    const ssize_t count = ::getxattr(mPath.c_str(), kFinderInfoAttribute, bytes, sizeof bytes);
    if (count < 0) {
        // A file without the attribute has all fields zero.
        return errno == ENODATA ? 0 : sv::posix::CurrentError();
    }
    // Only a value shorter than 10 bytes gets this far; a longer one does not fit the buffer, and
    // getxattr has already failed with ERANGE.
    if (static_cast<std::size_t>(count) != kFinderInfoSize)
        return 0; // a damaged attribute reads as none
    std::memcpy(info.type, bytes, 4);
    std::memcpy(info.creator, bytes + 4, 4);
    // The high byte comes first: bytes 0x12 and 0x34 give flags 0x1234.
    info.flags = static_cast<std::uint16_t>((bytes[8] << 8) | bytes[9]);
    return 0;
}

// Expects a path that is not empty. The callers ensure this by calling ReadFinderInfo first and
// stopping on its ENOENT.
int SVPosixFile::WriteFinderInfo(const FinderInfo& info) const {
    unsigned char bytes[kFinderInfoSize];
    std::memcpy(bytes, info.type, 4);
    std::memcpy(bytes + 4, info.creator, 4);
    bytes[8] = static_cast<unsigned char>(info.flags >> 8);
    bytes[9] = static_cast<unsigned char>(info.flags & 0xFF);
    if (::setxattr(mPath.c_str(), kFinderInfoAttribute, bytes, sizeof bytes, 0) != 0)
        return sv::posix::CurrentError();
    return 0;
}

void SVPosixFile::SetFileType(const SVFourCharCode& type) {
    FinderInfo info{};
    // After a failed read the record is all zero, and writing it back would wipe the creator and
    // flags. The other setters stop for the same reason.
    if (ReadFinderInfo(info) != 0)
        return;
    PutCode(info.type, type);
    WriteFinderInfo(info);
}

int SVPosixFile::SetCreator(const SVFourCharCode& creator) {
    FinderInfo info{};
    if (const int status = ReadFinderInfo(info); status != 0)
        return status;
    PutCode(info.creator, creator);
    return WriteFinderInfo(info);
}

int SVPosixFile::SetFinderFlags(std::uint16_t mask) {
    FinderInfo info{};
    if (const int status = ReadFinderInfo(info); status != 0)
        return status;
    // Adds the bits of mask and leaves the rest: flags 0x0100 with mask 0x4000 become 0x4100.
    // ClearFinderFlags with the same mask gives 0x0100 again.
    info.flags = static_cast<std::uint16_t>(info.flags | mask);
    return WriteFinderInfo(info);
}

int SVPosixFile::ClearFinderFlags(std::uint16_t mask) {
    FinderInfo info{};
    if (const int status = ReadFinderInfo(info); status != 0)
        return status;
    info.flags = static_cast<std::uint16_t>(info.flags & ~mask);
    return WriteFinderInfo(info);
}

std::uint16_t SVPosixFile::GetFinderFlags() const {
    FinderInfo info{};
    return ReadFinderInfo(info) == 0 ? info.flags : 0;
}

bool SVPosixFile::CanOpenForWriting(const SVPosixFile& file) {
    // The test uses its own object because Open closes the current descriptor first; the one held
    // by the given file stays as it is. The destructor closes the test descriptor.
    SVPosixFile fresh(file.GetPath());
    const int status = fresh.Open(true);
    return status == 0 || status == kFileAlreadyOpenForWriting;
}

// stat follows links, so a link and its target have the same identity.
std::optional<SVPosixFile::Identity> SVPosixFile::GetIdentity() const {
    struct stat status {};
    if (mPath.empty() || ::stat(mPath.c_str(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

std::int32_t SVPosixFile::ToStreamOffset(std::int64_t value) {
    if (value < 0)
        throw SVFileException(EINVAL);
    // 2147483647 still passes; 2147483648 throws.
    if (value > std::numeric_limits<std::int32_t>::max())
        throw SVFileException(EOVERFLOW);
    return static_cast<std::int32_t>(value);
}
