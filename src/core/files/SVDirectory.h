#pragma once

#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSysObj.h"

#include <memory>
#include <string>

class SVDirectoryFactory;
class SVDirectoryImp;
class SVFile;

// A handle on a folder. Copies share the platform object. Construction goes through the
// file-system factory and touches nothing on disk.
class SVDirectory : public SVFileSysObj {
public:
    explicit SVDirectory(const SVDirectorySpec& spec);
    explicit SVDirectory(std::shared_ptr<SVDirectoryImp> imp);
    ~SVDirectory() override;
    SVDirectory(const SVDirectory&) = default;
    SVDirectory& operator=(const SVDirectory&) = default;

    SVDirectorySpec GetDirectorySpec() const override; // a copy of the folder's own spec
    std::string GetPath() const override;              // ends in "/"; empty for an empty spec
    std::string GetName() const override;
    int GetType() const override { return 30; }
    bool IsFile() const override { return false; }
    bool IsWritable() const override;
    // True for a folder with an equal spec; false for a file.
    bool IsSame(const SVFileSysObj& other) const override;

    // The sub-folder of that name, created when missing (see SVDirectoryImp::CreateSubdirectory);
    // a folder over an empty spec when this folder does not exist or the name is taken by
    // something that is not a folder.
    SVDirectory GetChild(const std::string& name) const;
    SVDirectory GetSubdirectory(const std::string& name) const; // neither created nor checked
    SVFile MakeFile(const std::string& name, int fileType) const; // created empty when missing
    SVFile GetFile(const std::string& name) const;                // nothing created
    bool DeleteChild(const std::string& name) const;
    SVDirectoryImp* GetImp() const { return mImp.get(); }

    // The application data folder: the user's support folder, then "Scrivora", then
    // "Scrivora 13", each level created (private to the user) when missing.
    static SVDirectory GetDataDirectory(const SVDirectoryFactory& factory);
    static SVDirectory GetDataDirectory(); // with the standard-folder factory singleton
    // The same two levels below the folder shared by all users; a folder over an empty spec on a
    // platform without such a folder.
    static SVDirectory GetSharedDataDirectory(const SVDirectoryFactory& factory);

private:
    std::shared_ptr<SVDirectoryImp> mImp;
};
