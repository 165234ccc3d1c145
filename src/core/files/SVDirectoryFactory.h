#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVDirectory;
class SVDirectorySpec;
class SVDirectorySpecImp;

// The standard folders of the platform and of the application. Every virtual operation answers
// a new platform spec owned by the caller; each has two plain forms, one answering an
// SVDirectorySpec (…FolderSpec) and one an SVDirectory (…Directory). The default instance is
// the POSIX factory (SVPosixDirectoryFactory); a platform layer may install another.
class SVDirectoryFactory : public SVAbstractSingleton<SVDirectoryFactory> {
public:
    using SpecImp = std::unique_ptr<SVDirectorySpecImp>;

    ~SVDirectoryFactory() override;

    virtual SpecImp GetDirectorySpec(const std::string& path) const = 0;
    virtual SpecImp GetExecutableFolder() const = 0;         // the folder of the running program
    virtual SpecImp GetDataResourcesFolder() const = 0;      // "Data" in the application's resources
    virtual SpecImp GetTemplatesFolder() const = 0;          // "Templates" in that "Data" folder
    virtual SpecImp GetStringListsFolder() const = 0;        // "Resources" in that "Data" folder
    virtual SpecImp GetTemporaryFolder() const = 0;          // a temporary folder private to the user
    virtual SpecImp GetUnavailableFolder() const = 0;        // a spec without location
    virtual SpecImp GetUserSupportFolder() const = 0;        // created when missing; throws SVFileException
    virtual SpecImp GetUserDocumentsFolder() const = 0;      // not created; throws SVFileException
    virtual SpecImp GetSharedFolder() const = 0;             // shared by all users of the machine
    virtual SpecImp GetApplicationResourcesFolder() const = 0;
    virtual SpecImp GetSpellingFolder() const = 0;           // "Spelling and Thesaurus" in "Data"
    virtual SpecImp GetTutorialFolder() const = 0;           // "Tutorial" in "Data"
    // The support folder, "Scrivora", then the localised name of string 61603; not created.
    virtual SpecImp GetUserTemplatesFolder() const = 0;

    SVDirectorySpec MakeDirectorySpec(const std::string& path) const;
    SVDirectory MakeDirectory(const std::string& path) const;
    SVDirectorySpec GetExecutableFolderSpec() const;
    SVDirectory GetExecutableDirectory() const;
    SVDirectorySpec GetDataResourcesFolderSpec() const;
    SVDirectory GetDataResourcesDirectory() const;
    SVDirectorySpec GetTemplatesFolderSpec() const;
    SVDirectory GetTemplatesDirectory() const;
    SVDirectorySpec GetStringListsFolderSpec() const;
    SVDirectory GetStringListsDirectory() const;
    SVDirectorySpec GetTemporaryFolderSpec() const;
    SVDirectory GetTemporaryDirectory() const;
    SVDirectorySpec GetUnavailableFolderSpec() const;
    SVDirectory GetUnavailableDirectory() const;
    SVDirectorySpec GetUserSupportFolderSpec() const;
    SVDirectory GetUserSupportDirectory() const;
    SVDirectorySpec GetUserDocumentsFolderSpec() const;
    SVDirectory GetUserDocumentsDirectory() const;
    SVDirectorySpec GetSharedFolderSpec() const;
    SVDirectory GetSharedDirectory() const;
    SVDirectorySpec GetApplicationResourcesFolderSpec() const;
    SVDirectory GetApplicationResourcesDirectory() const;
    SVDirectorySpec GetSpellingFolderSpec() const;
    SVDirectory GetSpellingDirectory() const;
    SVDirectorySpec GetTutorialFolderSpec() const;
    SVDirectory GetTutorialDirectory() const;
    SVDirectorySpec GetUserTemplatesFolderSpec() const;
    SVDirectory GetUserTemplatesDirectory() const;

    static std::unique_ptr<SVDirectoryFactory> CreateInstance();
    // The current instance; throws std::logic_error once the singleton has been reset.
    static const SVDirectoryFactory& Instance();
};
