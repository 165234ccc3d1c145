#pragma once

#include "core/streams/SVStreamFactory.h"

#include <cstdint>
#include <memory>
#include <string>

class SVAtomicFileWriter;

// A platform file stream over a POSIX file descriptor of its own. Reading and writing in place
// open an existing regular file (nothing is created: folders make files); a replacement writes
// a temporary file beside the file through SVAtomicFileWriter, which Close renames over it.
// Reads and writes go to the tracked position with pread and pwrite, so moving costs no system
// call. Files of more than 2 GiB are refused when opened (EOVERFLOW) and writes that would pass
// that size fail with EFBIG.
class SVPosixFileStreamImp : public SVFileStreamImp {
public:
    explicit SVPosixFileStreamImp(const SVFile& file);
    ~SVPosixFileStreamImp() override;

    int Write(const void* buffer, int count) override;
    int Read(void* buffer, int count, int& bytesRead) override;
    int GetPosition() const override;
    void SetPosition(int position) override;
    int GetSize() const override;
    void SetSize(int size) override;
    void Flush() override;
    int Open(int mode) override;
    int Close() override;

private:
    int OpenExisting(const std::string& path, int mode);
    int OpenReplacement(const std::string& path);

    std::unique_ptr<SVAtomicFileWriter> mReplacement;
    int mDescriptor = -1;
    std::int64_t mPosition = 0;
};
