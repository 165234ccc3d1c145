/*
 * Wraps write(2) and open(2) so that callers never see an interrupted call as a failure.
 */
#include "core/files/posix/SVPosixIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool sv::posix::WriteAll(int descriptor, const void* bytes, std::size_t count) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(descriptor, next, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A short write moves both on: 4 of 10 bytes taken leaves next at the fifth byte and count
        // at 6.
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

int sv::posix::Open(const std::string& path, int flags, mode_t mode) {
    int descriptor;
    do
        descriptor = ::open(path.c_str(), flags, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int sv::posix::OpenForAppending(const std::string& path) {
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link.
    return Open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
