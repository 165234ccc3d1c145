#pragma once

#include "core/files/SVDirectorySpecImp.h"

#include <string>

// A folder location as an absolute path; the empty path is a spec without location.
class SVPosixDirectorySpec : public SVDirectorySpecImp {
public:
    SVPosixDirectorySpec() = default;
    explicit SVPosixDirectorySpec(const std::string& path); // made absolute

    bool Exists() const override;          // a folder (or a link to one) that can be searched
    std::string GetPath() const override;  // the path and "/"; empty without location
    std::string GetParentPath() const override;
    // Equal when both canonical paths ("." and ".." resolved, links followed) are equal.
    bool IsEqual(const SVDirectorySpecImp& other) const override;

    std::string GetName() const;                      // the last component
    const std::string& GetPlainPath() const { return mPath; } // without trailing "/"

private:
    std::string mPath;
};
