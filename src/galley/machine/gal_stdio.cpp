// The stdio primitives of the file procedures and the mapping of file results to engine codes.

#include "galley/records/gal_engine.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Several errno values fold into one engine code: a full disk, a spent quota and an oversized file
// all come out as gal_err_disk_full. 0 stays 0, and an errno without a case becomes gal_err_io.
int64_t gal_errno_result(int error_number)
{
    switch (error_number) {
    case 0:
        return 0;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return gal_err_disk_full;
    case EBADF:
        return gal_err_file_not_open;
    case EINVAL:
    case ESPIPE:
        return gal_err_position;
    case EROFS:
        return gal_err_write_protected;
    case ETXTBSY:
        return gal_err_file_locked;
    case EACCES:
    case EPERM:
        return gal_err_permission;
    default:
        return gal_err_io;
    }
}

namespace {

// The result of a failed call, never 0.
int64_t failure()
{
    const int64_t result = gal_errno_result(errno);
    // If errno is still 0 after the failure, its mapping would read as success; gal_err_io takes
    // its place.
    return result ? result : gal_err_io;
}

} // namespace

int64_t gal_file_length(void* file, int64_t* out)
{
    struct stat status {};
    if (fstat(fileno(static_cast<FILE*>(file)), &status) != 0)
        return failure();
    *out = status.st_size;
    return 0;
}

// The read is complete or it fails: with 40 bytes left and 100 asked for, the 40 land in the
// buffer and the result is gal_err_end_of_file. A length of 0 or less succeeds without reading.
int64_t gal_file_read(void* file, int64_t length, void* buffer)
{
    auto* stream = static_cast<FILE*>(file);
    if (length <= 0)
        return 0;
    if (std::fread(buffer, 1, static_cast<size_t>(length), stream) == static_cast<size_t>(length))
        return 0;
    return std::ferror(stream) ? failure() : gal_err_end_of_file;
}

int64_t gal_file_write(void* file, int64_t length, const void* buffer)
{
    if (length <= 0)
        return 0;
    if (std::fwrite(buffer, 1, static_cast<size_t>(length), static_cast<FILE*>(file)) == static_cast<size_t>(length))
        return 0;
    return failure();
}

int64_t gal_file_set_length(void* file, int64_t length)
{
    // Cutting the file really cuts it, so that a shorter rewrite leaves no stale bytes behind.
    auto* stream = static_cast<FILE*>(file);
    if (length < 0)
        return gal_err_position;
    // Bytes still in the stream's buffer go out before the cut; written after it, they could
    // lengthen the file again.
    if (std::fflush(stream) != 0 || ftruncate(fileno(stream), static_cast<off_t>(length)) != 0)
        return failure();
    return 0;
}

// Narrows engine codes to a smaller set: gal_err_position turns into gal_err_end_of_file, and a
// code without a case into gal_err_io.
int64_t gal_file_error(int64_t result)
{
    switch (result) {
    case 0:
    case gal_err_disk_full:
    case gal_err_io:
    case gal_err_file_not_open:
    case gal_err_end_of_file:
    case gal_err_write_protected:
    case gal_err_file_locked:
        return result;
    case gal_err_dir_full:
        return gal_err_disk_full;
    case gal_err_permission:
    case gal_err_write_permission:
        return gal_err_permission;
    case gal_err_position:
        return gal_err_end_of_file;
    default:
        return gal_err_io;
    }
}
