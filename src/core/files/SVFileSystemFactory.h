#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVDirectory;
class SVDirectoryImp;
class SVDirectorySpec;
class SVFileImp;
class SVFileSpecImp;
class SVIterationState;

// Makes every platform file-system object of the core. Each result is new and owned by the
// caller; nothing is created on disk. The default instance is the POSIX factory
// (SVPosixFileSystemFactory); a platform layer may install another with SetCreator.
class SVFileSystemFactory : public SVAbstractSingleton<SVFileSystemFactory> {
public:
    ~SVFileSystemFactory() override;

    virtual std::unique_ptr<SVDirectoryImp> CreateDirectory(const SVDirectorySpec& spec) const = 0;
    virtual std::unique_ptr<SVFileSpecImp> CreateFileSpec(const SVDirectorySpec& folder, const std::string& name) const = 0;
    // A path, or a "file:" URL.
    virtual std::unique_ptr<SVFileSpecImp> CreateFileSpec(const std::string& pathOrURL) const = 0;
    virtual std::unique_ptr<SVFileImp> CreateFile(const SVDirectory& folder, const std::string& name) const = 0;
    virtual std::unique_ptr<SVIterationState> CreateIterationState(const SVDirectory& folder) const = 0;

    static std::unique_ptr<SVFileSystemFactory> CreateInstance();
    // The current instance; throws std::logic_error once the singleton has been reset.
    static const SVFileSystemFactory& Instance();
};
