#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

class SVFileSpec;

namespace sv::fs {

// The extensions offered when the user chooses an image file, in this order.
inline constexpr std::array<std::string_view, 4> kImageExtensions{"gif", "jpg", "jpeg", "png"};

// Removes "." components and folds each ".." into the name before it, lexically. Both "/" and
// "\" separate components and are kept as written. A ".." never climbs above a root (the
// parent of "/" is "/") and is kept when there is no name left to fold it into, so a relative
// path keeps its leading ".." ("../x.svx" stays, "a/../../b" becomes "../b"): the result names
// the same place as the input. A path that folds away entirely becomes ".".
std::string NormalizePath(const std::string& path);

// A file name made from any text: the characters < > : " / \ | ? * and control characters
// become "_", trailing blanks and dots go, a reserved device name (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, compared whole and without case) gets "_safe" appended, and the name is cut to at most
// 255 bytes between UTF-8 characters. Never empty: a text with nothing left gives "untitled".
std::string MakeSafeFileName(const std::string& text);

// Deletes the file of the spec, then the spec.
struct SVFileSpecDeleter {
    void operator()(SVFileSpec* spec) const noexcept;
};

using TemporaryFileSpec = std::unique_ptr<SVFileSpec, SVFileSpecDeleter>;

// Creates a new empty file (mode 0600) with a unique name ending in the suffix (an extension with
// its dot, for example) in the temporary folder of the standard-folder factory, which is private
// to the user, and answers its spec; the file goes away with the pointer. The name is made by
// creating the file, never guessed. Throws SVFileException with the error number on failure.
TemporaryFileSpec MakeTemporaryFileSpec(const std::string& suffix);

} // namespace sv::fs
