/*
 * Decides whether a path names an image worth reading, by file type, then size, then leading
 * bytes, so that the cheaper tests spare opening the file. The list function unpacks the paths
 * from a memory block and keeps those that pass.
 */
#include "model/galleytext/embeds/ImageFileCheck.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// PNG, JPEG, GIF, BMP, TIFF (both byte orders) and WebP, by their leading bytes.
bool HasImageSignature(const unsigned char* b, std::size_t n)
{
    // Lengths are passed explicitly because the TIFF marks contain NUL. WEBP sits at offset 8,
    // after RIFF and a four-byte size, so twelve bytes cover every test.
    auto starts = [&](const char* magic, std::size_t length, std::size_t at = 0) {
        return n >= at + length && std::memcmp(b + at, magic, length) == 0;
    };
    return starts("\x89PNG\r\n\x1a\n", 8) || starts("\xff\xd8\xff", 3) || starts("GIF87a", 6) || starts("GIF89a", 6)
           || starts("BM", 2) || starts("II*\0", 4) || starts("MM\0*", 4) || (starts("RIFF", 4) && starts("WEBP", 4, 8));
}

} // namespace

bool sv::images::IsAcceptableImageFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Must come before the open below: opening a FIFO for reading can block until a writer
    // appears.
    if (error || !std::filesystem::is_regular_file(status))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > static_cast<std::uintmax_t>(kMostImageFileBytes))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 12> head{};
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // gcount is what was really read, so a short file or a failed open matches no signature beyond
    // its bytes.
    return HasImageSignature(head.data(), static_cast<std::size_t>(file.gcount()));
}

std::vector<std::string> sv::images::AcceptableImagePaths(const SVMemObject& names)
{
    // Reading moves the position, so it works on a copy and leaves the caller's block alone.
    SVMemObject block(names);
    block.SetPosition(0);
    SVIStream stream(block);
    std::vector<std::string> paths;
    while (stream.CanRead()) {
        std::string path;
        stream.ReadString(path);
        if (IsAcceptableImageFile(path))
            paths.push_back(std::move(path));
    }
    return paths;
}
