/*
 * Works on paths and names as text, and creates temporary files that delete themselves.
 * NormalizePath cuts a path into names and single separators, drops or folds the dot components
 * through FoldParent and joins the rest without asking the disk. MakeSafeFileName replaces, trims,
 * renames and cuts in that order. MakeTemporaryFileSpec creates the file first and then hands it
 * to a pointer whose deleter removes it.
 */
#include "core/files/SVPathUtilities.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/files/posix/SVPosixPath.h"
#include "core/kernel/SVException.h"
#include "core/strings/SVEncodings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace sv::fs {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsSeparatorSegment(const std::string& segment) { return segment.size() == 1 && IsSeparator(segment[0]); }

std::vector<std::string> CutIntoSegments(const std::string& path) {
    std::vector<std::string> segments;
    std::string name;
    for (char c : path) {
        if (IsSeparator(c)) {
            if (!name.empty())
                segments.push_back(std::move(name));
            name.clear();
            // Separators are segments of their own, so joining restores them as written: "a\b/c"
            // gives a, \, b, / and c.
            segments.emplace_back(1, c);
        } else {
            name += c;
        }
    }
    if (!name.empty())
        segments.push_back(std::move(name));
    return segments;
}

// Folds a ".." into the kept segments. Answers false when there is nothing to fold it into and
// the ".." must stay.
bool FoldParent(std::vector<std::string>& kept) {
    // Looks past trailing separators for the last name: with a and / kept, the name and its
    // separator both go.
    std::size_t end = kept.size();
    while (end > 0 && IsSeparatorSegment(kept[end - 1]))
        --end;
    if (end == 0)
        return !kept.empty(); // only separators: a root, whose parent is itself
    if (kept[end - 1] == "..")
        return false;
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(end - 1), kept.end());
    return true;
}

bool IsReservedDeviceName(const std::string& name) {
    static const std::vector<std::string> reserved = [] {
        std::vector<std::string> names{"CON", "PRN", "AUX", "NUL"};
        for (char digit = '1'; digit <= '9'; ++digit) {
            names.push_back(std::string("COM") + digit);
            names.push_back(std::string("LPT") + digit);
        }
        return names;
    }();
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return std::find(reserved.begin(), reserved.end(), upper) != reserved.end();
}

void RemoveTrailingBlanksAndDots(std::string& name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
}

constexpr std::size_t kMaximumNameBytes = 255;

} // namespace

std::string NormalizePath(const std::string& path) {
    const std::vector<std::string> segments = CutIntoSegments(path);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& segment = segments[i];
        const bool dropWithSeparator = segment == "." || (segment == ".." && FoldParent(kept));
        if (dropWithSeparator) {
            // The separator after a dropped component goes too: "a/./b" keeps a, / and b, without
            // a doubled slash.
            if (i + 1 < segments.size() && IsSeparatorSegment(segments[i + 1]))
                ++i;
            continue;
        }
        kept.push_back(segment);
    }
    std::string result;
    for (const std::string& segment : kept)
        result += segment;
    if (result.empty() && !path.empty())
        return ".";
    return result;
}

std::string MakeSafeFileName(const std::string& text) {
    std::string name = text;
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, since a UTF-8 byte from 0x80 up may be negative as char and would
        // pass for a control character.
        if (byte < 0x20 || byte == 0x7F || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            c = '_';
    }
    RemoveTrailingBlanksAndDots(name);
    // Checked after trimming, so that "con. " is seen as "con" and becomes "con_safe".
    if (IsReservedDeviceName(name))
        name += "_safe";
    if (name.size() > kMaximumNameBytes) {
        // The cut may leave a blank or dot at the end, hence the second trim.
        name.resize(sv::UTF8PrefixLength(name, kMaximumNameBytes));
        RemoveTrailingBlanksAndDots(name);
    }
    if (name.empty())
        return "untitled";
    return name;
}

void SVFileSpecDeleter::operator()(SVFileSpec* spec) const noexcept {
    if (!spec)
        return;
    try {
        spec->Delete();
    } catch (...) {
        // Releasing must not throw; a file that cannot be removed stays in the private folder.
    }
    delete spec;
}

TemporaryFileSpec MakeTemporaryFileSpec(const std::string& suffix) {
    const SVDirectorySpec folder = SVDirectoryFactory::Instance().GetTemporaryFolderSpec();
    std::string pattern = folder.GetPath();
    if (pattern.empty())
        throw SVPathNotFoundException(ENOENT);
    // Joined without a separator, so the folder's path must already end in one.
    pattern += "scrivora-XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkostemps writes the unique characters over the X's, so it needs a writable, terminated
    // buffer, and the suffix length to find them: 4 for ".png".
    const int descriptor = ::mkostemps(buffer.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0)
        throw SVFileException(sv::posix::CurrentError());
    ::close(descriptor);
    const std::string path(buffer.data());
    try {
        // Until the pointer exists nothing else would remove the file, so a failure here unlinks
        // it.
        return TemporaryFileSpec(new SVFileSpec(path));
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

} // namespace sv::fs
