#pragma once

#include "core/files/SVDirectoryImp.h"

// A folder named by its spec's path. Folders it creates are private to the owner (0700), as
// are the empty files it makes (0600).
class SVPosixDirectory : public SVDirectoryImp {
public:
    explicit SVPosixDirectory(SVDirectorySpec spec);

    SVFile MakeFile(const std::string& name, int fileType) override;
    bool DeleteChild(const std::string& name) override; // a file, a link or an empty folder
    std::string GetName() const override;
    SVDirectory GetSubdirectory(const std::string& name) const override;
    SVDirectory CreateSubdirectory(const std::string& name) override;
    bool IsWritable() const override; // an existing folder that may be written and searched
    bool SetStandardPermissions() override; // 0700

    std::string GetPlainPath() const; // without trailing "/"; empty without location
};
