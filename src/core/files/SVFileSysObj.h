#pragma once

#include <string>

class SVDirectorySpec;

// A file or a folder on disk, as a handle on a platform object. Creating a handle never touches
// the disk; every query works on the closed object and answers a neutral value when nothing is
// there.
class SVFileSysObj {
public:
    virtual ~SVFileSysObj();

    // For a file the folder that holds it; for a folder the folder itself.
    virtual SVDirectorySpec GetDirectorySpec() const = 0;
    virtual std::string GetPath() const = 0; // UTF-8
    virtual std::string GetName() const = 0; // the last path component
    // The file-type id (sv::fs::SVFileTypeMap): 29 unknown, 30 a folder.
    virtual int GetType() const = 0;
    virtual bool IsFile() const = 0;
    // True when the object exists and this process may write to it.
    virtual bool IsWritable() const = 0;
    // True when both name the same object on disk.
    virtual bool IsSame(const SVFileSysObj& other) const = 0;

protected:
    SVFileSysObj() = default;
    SVFileSysObj(const SVFileSysObj&) = default;
    SVFileSysObj& operator=(const SVFileSysObj&) = default;
};
