#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVFile;

// The platform's byte stream on one file, behind the buffered file stream. It keeps a copy of
// the file it was made for. Error codes are the platform's error numbers (errno), 0 for
// success. Read, Write, Open and Close answer them; moving, sizing and flushing throw
// SVFileException with them. Positions and sizes that do not fit in 32 bits are refused.
class SVFileStreamImp {
public:
    // The modes of Open.
    enum Mode {
        kRead = 0,    // the file must exist; nothing is written
        kWrite = 1,   // read and write an existing file in place
        kReplace = 2, // new content that replaces (or makes) the file only when Close succeeds
    };

    explicit SVFileStreamImp(const SVFile& file);
    SVFileStreamImp(const SVFileStreamImp&) = delete;
    SVFileStreamImp& operator=(const SVFileStreamImp&) = delete;
    // Closes an open file; a replacement that was never closed is discarded.
    virtual ~SVFileStreamImp();

    // Writes all count bytes at the current position and moves past them.
    virtual int Write(const void* buffer, int count) = 0;
    // Reads up to count bytes at the current position into buffer and moves past them;
    // bytesRead tells how many arrived (fewer at the end of the file, which is no error).
    virtual int Read(void* buffer, int count, int& bytesRead) = 0;
    virtual int GetPosition() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int GetSize() const = 0;
    virtual void SetSize(int size) = 0;
    // Makes everything written so far durable on disk.
    virtual void Flush() = 0;
    virtual int Open(int mode) = 0;
    // Closes the file; for a replacement, first puts the new content in the file's place.
    virtual int Close() = 0;

    const SVFile& GetFile() const { return *mFile; }

private:
    std::shared_ptr<const SVFile> mFile;
};

// Makes the platform file streams. The default instance is the POSIX one; a platform layer may
// install its own with SetCreator.
class SVStreamFactory : public SVAbstractSingleton<SVStreamFactory> {
public:
    virtual std::unique_ptr<SVFileStreamImp> CreateFileStreamImp(const SVFile& file) = 0;

    static std::unique_ptr<SVStreamFactory> CreateInstance();
};
