/*
 * Picks the default factory and guards access to the singleton: Instance turns an empty holder
 * into an exception, so callers get a reference and need no null check.
 */
#include "core/files/SVFileSystemFactory.h"

#include "core/files/SVDirectoryImp.h"
#include "core/files/SVFileImp.h"
#include "core/files/SVFileSpecImp.h"
#include "core/files/SVIterationState.h"
#include "core/files/posix/SVPosixFileSystemFactory.h"

#include <stdexcept>

SVFileSystemFactory::~SVFileSystemFactory() = default;

std::unique_ptr<SVFileSystemFactory> SVFileSystemFactory::CreateInstance() {
    return std::make_unique<SVPosixFileSystemFactory>();
}

const SVFileSystemFactory& SVFileSystemFactory::Instance() {
    const auto& instance = GetInstance();
    if (!instance)
        throw std::logic_error("The file-system factory has been reset");
    return *instance;
}
