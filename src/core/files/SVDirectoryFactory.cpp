/*
 * Wraps the platform specs that the virtual operations answer into the two plain forms callers
 * use. Each Directory form goes through its FolderSpec form, which calls the virtual operation, so
 * a platform overrides one operation and both forms follow. Nothing is cached here: each call asks
 * the platform again, and what the operation creates or throws reaches the caller unchanged.
 */
#include "core/files/SVDirectoryFactory.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVDirectorySpecImp.h"
#include "core/files/posix/SVPosixDirectoryFactory.h"
#include "core/strings/SVStringLookup.h"

#include <stdexcept>

SVDirectoryFactory::~SVDirectoryFactory() = default;

// The user templates folder is named by the numbered string resources.
std::unique_ptr<SVDirectoryFactory> SVDirectoryFactory::CreateInstance() {
    // The lookup is handed over as a function, so a string is fetched only when the factory calls
    // it with a number, not while the factory is being made.
    return std::make_unique<SVPosixDirectoryFactory>(
        [](int number) { return GetStringResourceText(number); });
}

const SVDirectoryFactory& SVDirectoryFactory::Instance() {
    const auto& instance = GetInstance();
    // After a reset there is no instance to refer to, so this throws rather than dereferencing
    // null. The result carries no ownership and must not be kept across a reset.
    if (!instance)
        throw std::logic_error("The standard-folder factory has been reset");
    return *instance;
}

SVDirectorySpec SVDirectoryFactory::MakeDirectorySpec(const std::string& path) const {
    // The unique pointer becomes the spec's shared pointer here, so ownership passes from the
    // caller to the spec and its copies. A null answer would give an empty spec.
    return SVDirectorySpec(GetDirectorySpec(path));
}

SVDirectory SVDirectoryFactory::MakeDirectory(const std::string& path) const { return SVDirectory(MakeDirectorySpec(path)); }

SVDirectorySpec SVDirectoryFactory::GetExecutableFolderSpec() const { return SVDirectorySpec(GetExecutableFolder()); }

SVDirectory SVDirectoryFactory::GetExecutableDirectory() const { return SVDirectory(GetExecutableFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetDataResourcesFolderSpec() const { return SVDirectorySpec(GetDataResourcesFolder()); }

SVDirectory SVDirectoryFactory::GetDataResourcesDirectory() const { return SVDirectory(GetDataResourcesFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetTemplatesFolderSpec() const { return SVDirectorySpec(GetTemplatesFolder()); }

SVDirectory SVDirectoryFactory::GetTemplatesDirectory() const { return SVDirectory(GetTemplatesFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetStringListsFolderSpec() const { return SVDirectorySpec(GetStringListsFolder()); }

SVDirectory SVDirectoryFactory::GetStringListsDirectory() const { return SVDirectory(GetStringListsFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetTemporaryFolderSpec() const { return SVDirectorySpec(GetTemporaryFolder()); }

SVDirectory SVDirectoryFactory::GetTemporaryDirectory() const { return SVDirectory(GetTemporaryFolderSpec()); }

// The platform answers an object that has no location. IsEmpty only tests for a missing object, so
// it is false for this spec; Exists or an empty path tells the case apart.
SVDirectorySpec SVDirectoryFactory::GetUnavailableFolderSpec() const { return SVDirectorySpec(GetUnavailableFolder()); }

SVDirectory SVDirectoryFactory::GetUnavailableDirectory() const { return SVDirectory(GetUnavailableFolderSpec()); }

// Asking for the spec alone can already create the folder or throw SVFileException, because the
// work is done in the virtual operation and not when the SVDirectory is built.
SVDirectorySpec SVDirectoryFactory::GetUserSupportFolderSpec() const { return SVDirectorySpec(GetUserSupportFolder()); }

SVDirectory SVDirectoryFactory::GetUserSupportDirectory() const { return SVDirectory(GetUserSupportFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetUserDocumentsFolderSpec() const { return SVDirectorySpec(GetUserDocumentsFolder()); }

// The folder may be missing, since the operation does not create it; check Exists on the spec
// before relying on it.
SVDirectory SVDirectoryFactory::GetUserDocumentsDirectory() const { return SVDirectory(GetUserDocumentsFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetSharedFolderSpec() const { return SVDirectorySpec(GetSharedFolder()); }

SVDirectory SVDirectoryFactory::GetSharedDirectory() const { return SVDirectory(GetSharedFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetApplicationResourcesFolderSpec() const { return SVDirectorySpec(GetApplicationResourcesFolder()); }

SVDirectory SVDirectoryFactory::GetApplicationResourcesDirectory() const { return SVDirectory(GetApplicationResourcesFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetSpellingFolderSpec() const { return SVDirectorySpec(GetSpellingFolder()); }

SVDirectory SVDirectoryFactory::GetSpellingDirectory() const { return SVDirectory(GetSpellingFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetTutorialFolderSpec() const { return SVDirectorySpec(GetTutorialFolder()); }

SVDirectory SVDirectoryFactory::GetTutorialDirectory() const { return SVDirectory(GetTutorialFolderSpec()); }

SVDirectorySpec SVDirectoryFactory::GetUserTemplatesFolderSpec() const { return SVDirectorySpec(GetUserTemplatesFolder()); }

// Yields a handle even when the folder is not on disk, as neither the operation nor the
// SVDirectory constructor creates it.
SVDirectory SVDirectoryFactory::GetUserTemplatesDirectory() const { return SVDirectory(GetUserTemplatesFolderSpec()); }
