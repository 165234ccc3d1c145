#pragma once

#include <string>

// The platform form of a folder location; it need not name anything that exists.
class SVDirectorySpecImp {
public:
    virtual ~SVDirectorySpecImp();

    virtual bool Exists() const = 0;              // the location is a folder that can be reached
    virtual std::string GetPath() const = 0;      // ends in "/"; empty for a spec without location
    virtual std::string GetParentPath() const = 0; // the folder that holds it, without trailing "/"
    virtual bool IsEqual(const SVDirectorySpecImp& other) const = 0;

protected:
    SVDirectorySpecImp() = default;
    SVDirectorySpecImp(const SVDirectorySpecImp&) = delete;
    SVDirectorySpecImp& operator=(const SVDirectorySpecImp&) = delete;
};
