/*
 * Turns a path, a "file:" URL or a folder and a name into one absolute path, then answers
 * questions about the entry there. The constructors settle mPath; input they refuse leaves it
 * empty, and later calls then give false or, for the lock methods, throw ENOENT. No descriptor or
 * file state is kept, so each query about the file asks the system afresh.
 */
#include "core/files/posix/SVPosixFileSpec.h"

#include "core/files/SVDirectorySpec.h"
#include "core/files/posix/SVPosixDirectorySpec.h"
#include "core/files/posix/SVPosixPath.h"
#include "core/kernel/SVException.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool SVPosixFileSpec::IsFileURL(const std::string& text) { return sv::StartsWithLowerASCII(text, "file:/"); }

std::string SVPosixFileSpec::PathFromFileURL(const std::string& url) {
    // file:/path, file:///path or file://localhost/path; the query and fragment are not part of it.
    std::string rest = url.substr(5);
    // Cut before decoding, so an escaped "%3F" or "%23" remains part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.compare(0, 2, "//") == 0) {
        const std::size_t pathStart = rest.find('/', 2);
        if (pathStart == std::string::npos)
            return {};
        std::string host = rest.substr(2, pathStart - 2);
        for (char& c : host)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        // Hosts ignore letter case, hence the lower-casing above; an empty host means this
        // machine.
        if (!host.empty() && host != "localhost")
            return {};
        rest = rest.substr(pathStart);
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A "%" without two hex digits after it is kept as plain text, so "50%" at the end stays
        // "50%".
        if (rest[i] == '%' && i + 2 < rest.size() && sv::HexDigitValue(rest[i + 1]) >= 0 && sv::HexDigitValue(rest[i + 2]) >= 0) {
            const char decoded = static_cast<char>(sv::HexDigitValue(rest[i + 1]) * 16 + sv::HexDigitValue(rest[i + 2]));
            if (decoded == '\0')
                return {};
            path += decoded;
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

SVPosixFileSpec::SVPosixFileSpec(const std::string& pathOrURL) {
    if (IsFileURL(pathOrURL))
        mPath = sv::posix::MakeAbsolute(PathFromFileURL(pathOrURL));
    else if (pathOrURL.find('\0') == std::string::npos)
        mPath = sv::posix::MakeAbsolute(pathOrURL);
}

SVPosixFileSpec::SVPosixFileSpec(const SVDirectorySpec& folder, const std::string& name) {
    if (folder.Exists() && !name.empty() && name.find('\0') == std::string::npos)
        mPath = sv::posix::MakeAbsolute(sv::posix::Join(folder.GetPath(), name));
}

SVDirectorySpec SVPosixFileSpec::GetDirectory() const {
    if (mPath.empty())
        return SVDirectorySpec();
    return SVDirectorySpec(std::make_unique<SVPosixDirectorySpec>(sv::posix::ParentPath(mPath)));
}

std::string SVPosixFileSpec::GetName() const { return sv::posix::LastComponent(mPath); }

bool SVPosixFileSpec::Exists() const {
    struct stat status {};
    return !mPath.empty() && ::stat(mPath.c_str(), &status) == 0;
}

bool SVPosixFileSpec::IsLocked() const {
    struct stat status {};
    if (mPath.empty())
        throw SVFileException(ENOENT);
    if (::stat(mPath.c_str(), &status) != 0)
        throw SVFileException(sv::posix::CurrentError());
    return (status.st_mode & S_IWUSR) == 0;
}

void SVPosixFileSpec::SetLocked(bool locked) {
    struct stat status {};
    if (mPath.empty())
        throw SVFileException(ENOENT);
    if (::stat(mPath.c_str(), &status) != 0)
        throw SVFileException(sv::posix::CurrentError());
    // Only the owner bit changes: 0644 is locked to 0444 and unlocked to 0644 again. Group and
    // other write bits stay as they are. The mask below removes the file-type bits, which chmod
    // does not take.
    const mode_t mode = locked ? (status.st_mode & ~S_IWUSR) : (status.st_mode | S_IWUSR);
    if (::chmod(mPath.c_str(), mode & 07777) != 0)
        throw SVFileException(sv::posix::CurrentError());
}

// Compares text without asking the file system, so a link and its target differ here, unlike in
// SVPosixFile::IsSame. A spec that names nothing equals nothing, not even itself.
bool SVPosixFileSpec::IsEqual(const SVFileSpecImp& other) const { return !mPath.empty() && mPath == other.GetPath(); }

bool SVPosixFileSpec::Delete() {
    // unlink never removes a folder, so a spec that happens to name one cannot wipe it out.
    return !mPath.empty() && ::unlink(mPath.c_str()) == 0;
}
