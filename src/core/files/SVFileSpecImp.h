#pragma once

#include <string>

class SVDirectorySpec;

// The platform form of a file location; it need not name anything that exists.
class SVFileSpecImp {
public:
    virtual ~SVFileSpecImp();

    virtual SVDirectorySpec GetDirectory() const = 0; // the folder that holds the location
    virtual std::string GetName() const = 0;          // the last path component
    virtual std::string GetPath() const = 0;
    virtual bool Exists() const = 0;
    // The locked flag; both throw SVFileException with the platform's error number when the flag
    // cannot be read or written.
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual bool IsEqual(const SVFileSpecImp& other) const = 0;
    // Removes the file; false when it may not be removed or the removal fails.
    virtual bool Delete() = 0;

    bool operator==(const SVFileSpecImp& other) const { return IsEqual(other); }
    bool operator!=(const SVFileSpecImp& other) const { return !IsEqual(other); }

protected:
    SVFileSpecImp() = default;
    SVFileSpecImp(const SVFileSpecImp&) = delete;
    SVFileSpecImp& operator=(const SVFileSpecImp&) = delete;
};
