/*
 * Maps each request for an abstract file-system object to its POSIX class and hands the new object
 * to the caller as a pointer to the base type. Nothing is cached, so equal arguments still give
 * separate objects.
 */
#include "core/files/posix/SVPosixFileSystemFactory.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/posix/SVPosixDirectory.h"
#include "core/files/posix/SVPosixFile.h"
#include "core/files/posix/SVPosixFileSpec.h"
#include "core/files/posix/SVPosixIterationState.h"

std::unique_ptr<SVDirectoryImp> SVPosixFileSystemFactory::CreateDirectory(const SVDirectorySpec& spec) const {
    return std::make_unique<SVPosixDirectory>(spec);
}

std::unique_ptr<SVFileSpecImp> SVPosixFileSystemFactory::CreateFileSpec(const SVDirectorySpec& folder,
                                                                        const std::string& name) const {
    // Never a null pointer: with a missing folder or an empty name the caller gets a spec whose
    // path is empty, so test the spec, not the pointer.
    return std::make_unique<SVPosixFileSpec>(folder, name);
}

std::unique_ptr<SVFileSpecImp> SVPosixFileSystemFactory::CreateFileSpec(const std::string& pathOrURL) const {
    return std::make_unique<SVPosixFileSpec>(pathOrURL);
}

std::unique_ptr<SVFileImp> SVPosixFileSystemFactory::CreateFile(const SVDirectory& folder, const std::string& name) const {
    return std::make_unique<SVPosixFile>(folder, name);
}

std::unique_ptr<SVIterationState> SVPosixFileSystemFactory::CreateIterationState(const SVDirectory& folder) const {
    return std::make_unique<SVPosixIterationState>(folder);
}
