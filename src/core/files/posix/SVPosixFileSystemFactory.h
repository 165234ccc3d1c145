/*
 * Lets callers obtain directories, file specs, files and iteration states through the abstract
 * factory interface without naming the POSIX classes. Each call passes ownership of its result to
 * the caller, and the factory declares no data members of its own.
 */
#pragma once

#include "core/files/SVFileSystemFactory.h"

// The file-system factory over POSIX paths: SVPosixDirectory, SVPosixFileSpec, SVPosixFile and
// SVPosixIterationState.
class SVPosixFileSystemFactory : public SVFileSystemFactory {
public:
    std::unique_ptr<SVDirectoryImp> CreateDirectory(const SVDirectorySpec& spec) const override;
    std::unique_ptr<SVFileSpecImp> CreateFileSpec(const SVDirectorySpec& folder, const std::string& name) const override;
    std::unique_ptr<SVFileSpecImp> CreateFileSpec(const std::string& pathOrURL) const override;
    std::unique_ptr<SVFileImp> CreateFile(const SVDirectory& folder, const std::string& name) const override;
    std::unique_ptr<SVIterationState> CreateIterationState(const SVDirectory& folder) const override;
};
