#pragma once

#include "core/files/SVFileSysObj.h"

#include <memory>
#include <string>

class SVDirectory;
class SVFileImp;
class SVFileSpec;

// A handle on one file. Copies share the platform object, which lives as long as the last copy.
// Construction goes through the file-system factory and creates nothing on disk
// (SVDirectory::MakeFile does).
class SVFile : public SVFileSysObj {
public:
    explicit SVFile(const SVFileSpec& spec);
    SVFile(const SVDirectory& folder, const std::string& name);
    explicit SVFile(std::shared_ptr<SVFileImp> imp);
    ~SVFile() override;
    SVFile(const SVFile&) = default;
    SVFile& operator=(const SVFile&) = default;

    SVDirectorySpec GetDirectorySpec() const override;
    std::string GetPath() const override;
    std::string GetName() const override;
    int GetType() const override;
    bool IsFile() const override { return true; }
    bool IsWritable() const override;
    // False for a folder.
    bool IsSame(const SVFileSysObj& other) const override;

    // True when the copy was made; never throws.
    virtual bool CopyTo(const SVFileSpec& destination, bool overwrite) const;
    // Sets the permission bits to 0444; true on success, never throws.
    virtual bool MakeReadOnly() const;

    SVDirectory GetDirectory() const;
    std::string GetModificationDate() const;
    std::string GetModificationDate(const std::string& pattern) const;
    // The platform object (not owned by the caller); null only for a handle made from a null one.
    SVFileImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<SVFileImp> mImp;
};
