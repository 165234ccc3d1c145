#include "core/streams/SVStreamFactory.h"

#include "core/files/SVFile.h"
#include "core/streams/posix/SVPosixStreamFactory.h"

SVFileStreamImp::SVFileStreamImp(const SVFile& file) : mFile(std::make_shared<const SVFile>(file)) {}

SVFileStreamImp::~SVFileStreamImp() = default;

std::unique_ptr<SVStreamFactory> SVStreamFactory::CreateInstance() { return std::make_unique<SVPosixStreamFactory>(); }
