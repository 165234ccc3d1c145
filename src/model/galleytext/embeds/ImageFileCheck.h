#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SVMemObject;

// Image files named by the clipboard or a drop come from any program: only a regular file (after
// following links) no larger than the cap whose first bytes are those of an image format is
// read. A FIFO, a device or a huge file is never opened for its content.
namespace sv::images {

inline constexpr std::int64_t kMostImageFileBytes = 64LL * 1024 * 1024;

bool IsAcceptableImageFile(const std::string& path);
// The acceptable image files among the paths of a file-names block (stream strings one after
// another, read to the block's end), in order.
std::vector<std::string> AcceptableImagePaths(const SVMemObject& names);

} // namespace sv::images
