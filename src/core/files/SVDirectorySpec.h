#pragma once

#include <memory>
#include <string>

class SVDirectorySpecImp;

// The location of a folder, as a shared handle on a platform object; empty by default. An empty
// spec does not exist, has the empty text as its path and is equal to nothing.
class SVDirectorySpec {
public:
    SVDirectorySpec() = default;
    explicit SVDirectorySpec(std::shared_ptr<SVDirectorySpecImp> imp);

    bool Exists() const;
    std::string GetPath() const; // ends in "/" unless empty
    bool IsEmpty() const { return !mImp; }
    SVDirectorySpecImp* GetImp() const { return mImp.get(); }

    // The platform's comparison of the two locations; false when either is empty.
    bool operator==(const SVDirectorySpec& other) const;
    bool operator!=(const SVDirectorySpec& other) const { return !(*this == other); }

private:
    std::shared_ptr<SVDirectorySpecImp> mImp;
};
