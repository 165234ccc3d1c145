/*
 * Makes a stream object for the file that is not yet open; the caller owns it.
 */
#include "core/streams/posix/SVPosixStreamFactory.h"

#include "core/streams/posix/SVPosixFileStreamImp.h"

std::unique_ptr<SVFileStreamImp> SVPosixStreamFactory::CreateFileStreamImp(const SVFile& file) {
    return std::make_unique<SVPosixFileStreamImp>(file);
}
