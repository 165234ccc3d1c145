#pragma once

#include "core/streams/SVStreamFactory.h"

// The stream factory of the core on its own: POSIX file streams.
class SVPosixStreamFactory : public SVStreamFactory {
public:
    std::unique_ptr<SVFileStreamImp> CreateFileStreamImp(const SVFile& file) override;
};
