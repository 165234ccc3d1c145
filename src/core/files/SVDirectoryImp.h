#pragma once

#include "core/files/SVDirectorySpec.h"

#include <string>

class SVDirectory;
class SVFile;

// The platform object behind an SVDirectory; it keeps the spec it was made for. Names given to
// its operations are single entries of the folder: an empty name, ".", ".." or a name holding
// "/" names nothing.
class SVDirectoryImp {
public:
    explicit SVDirectoryImp(SVDirectorySpec spec);
    virtual ~SVDirectoryImp();

    // The file of that name; an empty file is created first when nothing is there (a failure
    // leaves a handle on a file that is not there). The type id is what the caller will write.
    virtual SVFile MakeFile(const std::string& name, int fileType) = 0;
    // Removes the file or empty folder of that name; false when there is none or on failure.
    virtual bool DeleteChild(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    // The sub-folder of that name, neither created nor checked.
    virtual SVDirectory GetSubdirectory(const std::string& name) const = 0;
    // Creates the sub-folder (not its missing parents) and answers it when it was created or is
    // already a folder; otherwise a folder over an empty spec.
    virtual SVDirectory CreateSubdirectory(const std::string& name) = 0;
    virtual bool IsWritable() const = 0;
    // Makes the folder private to its owner; true on success.
    virtual bool SetStandardPermissions() = 0;

    const SVDirectorySpec& GetSpec() const { return mSpec; }
    std::string GetPath() const { return mSpec.GetPath(); }
    bool IsSameFolder(const SVDirectoryImp& other) const { return mSpec == other.mSpec; }

protected:
    SVDirectoryImp(const SVDirectoryImp&) = delete;
    SVDirectoryImp& operator=(const SVDirectoryImp&) = delete;

private:
    SVDirectorySpec mSpec;
};
