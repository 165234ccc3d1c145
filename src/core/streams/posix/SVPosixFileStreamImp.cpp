/*
 * Implements the file stream calls over one descriptor and a position kept in the object, not in
 * the kernel. Open fills in the descriptor by one of two ways, and the reads, writes and size
 * calls then work the same on either. In replace mode the descriptor belongs to the
 * SVAtomicFileWriter, so nothing reaches the real file until Close commits. Open, Close, Read and
 * Write return an errno value or 0, while the position, size and flush calls throw
 * SVFileException.
 */
#include "core/streams/posix/SVPosixFileStreamImp.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFile.h"
#include "core/files/posix/SVPosixIO.h"
#include "core/kernel/SVException.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stream interface carries positions and sizes as int, which sets this limit; holding it in 64
// bits lets sums be compared with it without overflow.
constexpr std::int64_t kLargest = std::numeric_limits<int>::max();

int CloseDescriptor(int descriptor) {
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(descriptor) != 0 && errno != EINTR)
        return errno;
    return 0;
}

// Gives 0 for a regular file whose size fits an int, otherwise the errno value that Open hands on.
int CheckRegularFile(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return EINVAL;
    if (info.st_size > kLargest)
        return EOVERFLOW;
    return 0;
}

} // namespace

SVPosixFileStreamImp::SVPosixFileStreamImp(const SVFile& file) : SVFileStreamImp(file) {}

SVPosixFileStreamImp::~SVPosixFileStreamImp() {
    // An unclosed replacement is abandoned by its writer, which also closes the descriptor.
    if (mDescriptor >= 0 && !mReplacement)
        CloseDescriptor(mDescriptor);
}

int SVPosixFileStreamImp::Open(int mode) {
    // An open stream must be closed first, or its descriptor and any uncommitted replacement would
    // be lost.
    if (mDescriptor >= 0)
        return EBUSY;
    if (mode != kRead && mode != kWrite && mode != kReplace)
        return EINVAL;
    const std::string path = GetFile().GetPath();
    if (path.empty())
        return ENOENT;
    const int error = mode == kReplace ? OpenReplacement(path) : OpenExisting(path, mode);
    if (error != 0)
        return error;
    mPosition = 0;
    return 0;
}

int SVPosixFileStreamImp::OpenExisting(const std::string& path, int mode) {
    // Non-blocking only while opening, so that a FIFO under the name cannot stall the open.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (mode == kRead ? O_RDONLY : O_RDWR);
    const int descriptor = sv::posix::Open(path, flags);
    if (descriptor < 0)
        return errno;
    struct stat info {};
    int error = 0;
    // Asking the descriptor rather than the path checks the very file that was opened, even if the
    // name has since come to mean another.
    if (::fstat(descriptor, &info) != 0)
        error = errno;
    else
        error = CheckRegularFile(info);
    // Only the non-blocking bit is cleared; the other status flags are read first and put back.
    if (error == 0 && ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        CloseDescriptor(descriptor);
        return error;
    }
    mDescriptor = descriptor;
    return 0;
}

int SVPosixFileStreamImp::OpenReplacement(const std::string& path) {
    // What is there must be a file this process may write: a read-only file is never replaced.
    struct stat info {};
    // A missing file is no error here: only ENOENT passes on to the writer, with nothing to check.
    if (::stat(path.c_str(), &info) == 0) {
        if (const int error = CheckRegularFile(info); error != 0)
            return error;
        if (::access(path.c_str(), W_OK) != 0)
            return errno;
    } else if (errno != ENOENT) {
        return errno;
    }
    try {
        mReplacement = std::make_unique<SVAtomicFileWriter>(path);
    } catch (const SVFileException& e) {
        // A code of 0 would read as success to the caller, so it becomes EIO.
        return e.GetCode() != 0 ? e.GetCode() : EIO;
    }
    mDescriptor = mReplacement->GetDescriptor();
    return 0;
}

int SVPosixFileStreamImp::Close() {
    if (mDescriptor < 0)
        return 0;
    const int descriptor = mDescriptor;
    // Cleared before anything can fail, so a second Close does nothing and the destructor does not
    // close the descriptor again.
    mDescriptor = -1;
    if (!mReplacement)
        return CloseDescriptor(descriptor);
    // The writer owns the descriptor: committing syncs the new content and renames it over
    // the file; a failure leaves the old file and removes the new one.
    std::unique_ptr<SVAtomicFileWriter> replacement = std::move(mReplacement);
    // The member is already empty and the local pointer destroys the writer on every way out, so
    // the stream can be opened again even after a failed commit.
    try {
        replacement->Commit();
    } catch (const SVFileException& e) {
        return e.GetCode() != 0 ? e.GetCode() : EIO;
    }
    return 0;
}

int SVPosixFileStreamImp::Write(const void* buffer, int count) {
    if (mDescriptor < 0)
        return EBADF;
    if (count < 0)
        return EINVAL;
    // The sum is made in 64 bits. A write that ends exactly at 2147483647 still passes.
    if (mPosition + count > kLargest)
        return EFBIG;
    const char* bytes = static_cast<const char*>(buffer);
    std::int64_t at = mPosition;
    std::size_t left = static_cast<std::size_t>(count);
    while (left > 0) {
        // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped. After
        // an error the position stays at the start of the write, though some bytes may already be
        // in the file.
        const ssize_t n = ::pwrite(mDescriptor, bytes, left, static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no error would otherwise loop for ever.
        if (n == 0)
            return EIO;
        bytes += n;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    mPosition = at;
    return 0;
}

int SVPosixFileStreamImp::Read(void* buffer, int count, int& bytesRead) {
    bytesRead = 0;
    if (mDescriptor < 0)
        return EBADF;
    if (count < 0)
        return EINVAL;
    char* bytes = static_cast<char*>(buffer);
    std::int64_t at = mPosition;
    std::size_t left = static_cast<std::size_t>(count);
    while (left > 0) {
        const ssize_t n = ::pread(mDescriptor, bytes, left, static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break; // the end of the file
        bytes += n;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // Reaching the end is not an error: asking for 50 bytes at position 90 of a 100-byte file
    // returns 0 with bytesRead 10 and position 100. When a read fails, bytesRead stays 0 and the
    // position does not move.
    bytesRead = static_cast<int>(at - mPosition);
    mPosition = at;
    return 0;
}

int SVPosixFileStreamImp::GetPosition() const {
    if (mPosition > kLargest)
        throw SVFileException(EOVERFLOW);
    return static_cast<int>(mPosition);
}

// The end of the file is no limit here: a read from beyond it gets no bytes, and a write there
// leaves a gap that reads as zeros.
void SVPosixFileStreamImp::SetPosition(int position) {
    if (mDescriptor < 0)
        throw SVFileException(EBADF);
    if (position < 0)
        throw SVFileException(EINVAL);
    mPosition = position;
}

int SVPosixFileStreamImp::GetSize() const {
    if (mDescriptor < 0)
        throw SVFileException(EBADF);
    struct stat info {};
    if (::fstat(mDescriptor, &info) != 0)
        throw SVFileException(errno);
    if (info.st_size > kLargest)
        throw SVFileException(EOVERFLOW);
    return static_cast<int>(info.st_size);
}

// Cuts the file or extends it with zero bytes; the tracked position stays as it was, even if it
// now lies past the end.
void SVPosixFileStreamImp::SetSize(int size) {
    if (mDescriptor < 0)
        throw SVFileException(EBADF);
    if (size < 0)
        throw SVFileException(EINVAL);
    int result;
    do {
        result = ::ftruncate(mDescriptor, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        throw SVFileException(errno);
}

void SVPosixFileStreamImp::Flush() {
    if (mDescriptor < 0)
        throw SVFileException(EBADF);
    int result;
    do {
        // During a replacement this syncs the temporary file only; the rename still waits for
        // Close.
        result = ::fsync(mDescriptor);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        throw SVFileException(errno);
}
