#include "core/files/SVFileImp.h"

#include "core/files/SVFileTypeMap.h"
#include "core/strings/SVCase.h"

SVFileImp::~SVFileImp() = default;

int SVFileImp::GetType() const { return TypeFromPath(GetPath()); }

int SVFileImp::TypeFromPath(const std::string& path) {
    // Only the last component counts, so that a dot in a folder name gives no extension.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return sv::fs::SVFileTypeMap::kUnknown;
    std::string extension = name.substr(dot + 1);
    // ASCII only: a locale's case rules must not change an extension ("GIF" is not "gıf").
    sv::ToLowerASCII(extension);
    return sv::fs::SVFileTypeMap::TypeFromExtension(extension);
}
