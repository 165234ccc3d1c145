#pragma once

#include <memory>
#include <string>

class SVDirectorySpec;
class SVFileSpecImp;

// The location of a file, as a handle on a platform object made by the file-system factory.
// An empty spec (no platform object) answers every query with a neutral value and is equal to
// nothing, not even to another empty spec. Copies share the platform object.
class SVFileSpec {
public:
    SVFileSpec() = default;
    explicit SVFileSpec(std::shared_ptr<SVFileSpecImp> imp);
    // The entry of that name in the folder; when the folder does not exist the spec names no
    // entry (its path is empty).
    SVFileSpec(const SVDirectorySpec& folder, const std::string& name);
    // A path, or a "file:" URL.
    explicit SVFileSpec(const std::string& pathOrURL);

    SVDirectorySpec GetDirectory() const;
    std::string GetName() const;
    std::string GetPath() const;
    bool Exists() const;
    bool Delete() const;
    bool IsEmpty() const { return !mImp; }
    SVFileSpecImp* GetImp() const { return mImp.get(); }

    // True when both are non-empty and share their platform object or name the same location.
    bool operator==(const SVFileSpec& other) const;
    bool operator!=(const SVFileSpec& other) const { return !(*this == other); }

private:
    std::shared_ptr<SVFileSpecImp> mImp;
};
