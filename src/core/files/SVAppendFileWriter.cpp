/*
 * Appends bytes to one file through a descriptor that the writer owns; a value of -1 in
 * mDescriptor stands for no file.
 */
#include "core/files/SVAppendFileWriter.h"

#include "core/files/posix/SVPosixIO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

SVAppendFileWriter::SVAppendFileWriter(const std::string& path) : mDescriptor(sv::posix::OpenForAppending(path)) {}

SVAppendFileWriter::~SVAppendFileWriter() { Close(); }

SVAppendFileWriter::SVAppendFileWriter(SVAppendFileWriter&& other) noexcept
    : mDescriptor(std::exchange(other.mDescriptor, -1)) {}

SVAppendFileWriter& SVAppendFileWriter::operator=(SVAppendFileWriter&& other) noexcept {
    if (this != &other) {
        // Closes the current file first, as overwriting its descriptor would leak it.
        Close();
        mDescriptor = std::exchange(other.mDescriptor, -1);
    }
    return *this;
}

bool SVAppendFileWriter::Write(std::string_view bytes) {
    return IsOpen() && sv::posix::WriteAll(mDescriptor, bytes.data(), bytes.size());
}

std::int64_t SVAppendFileWriter::GetSize() const {
    struct stat status {};
    if (!IsOpen() || ::fstat(mDescriptor, &status) != 0)
        return -1;
    return static_cast<std::int64_t>(status.st_size);
}

void SVAppendFileWriter::Close() {
    // Storing -1 makes a second Close harmless; otherwise it could close a number the system has
    // since given to another file.
    if (mDescriptor >= 0)
        ::close(std::exchange(mDescriptor, -1));
}
