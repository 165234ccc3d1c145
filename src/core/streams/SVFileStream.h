#pragma once

#include <cstdint>
#include <memory>

class SVFile;
class SVFileStreamImp;

// A file read or written through a window of 10240 bytes, so that the small values of the
// binary streams cost a copy rather than a system call. Made around one read or write of a
// file; transfers of 10240 bytes or more bypass the window.
//
// Modes: 0 reads; 1 writes an existing file in place (folders make files, streams only open
// them; reads are allowed and see what was written); 2 writes new content that replaces the
// file, or makes it, when the stream is closed, so that a failure leaves the old file whole.
//
// Failures of reading, writing, moving and sizing throw SVFileException with the platform's
// error number; a stream that has failed once refuses further work with the first error.
// Writers call Close (or Flush) to learn whether their bytes reached the file: the destructor
// finishes the file too but can only log a failure. A replacement whose stream is destroyed
// while an exception is in flight, or after a failure, is discarded.
class SVFileStream {
public:
    enum Mode { kRead = 0, kWrite = 1, kReplace = 2 };
    static constexpr int kBufferSize = 10240;

    // Opens the file; a failure is kept as the open error and nothing else is set up.
    SVFileStream(const SVFile& file, int mode);
    SVFileStream(const SVFileStream&) = delete;
    SVFileStream& operator=(const SVFileStream&) = delete;
    virtual ~SVFileStream();

    virtual void Write(const void* buffer, int count);
    // Reads at most count bytes and answers how many it read: fewer at the end of the file.
    virtual int Read(void* buffer, int count);
    virtual int GetPosition() const;
    virtual void SetPosition(int position);
    virtual int GetSize() const;

    // A smaller size cuts the file; a larger one only changes the logical size.
    void SetSize(int size);
    // Writes out the window and makes the file's bytes durable.
    void Flush();
    // Writes out the window and closes the file (a replacement takes the file's place).
    // Throws when any of it, or an earlier step, failed. Closing twice does nothing.
    void Close();

    int GetOpenError() const { return mOpenError; }
    bool IsOpen() const { return mImp != nullptr; }
    const SVFile& GetFile() const { return *mFile; }

private:
    void CheckUsable() const;
    [[noreturn]] void Fail(int error);
    void Check(int status);
    template <class Action>
    void Guarded(Action action);
    void DropReadWindow();
    void WriteOutWindow();
    int ReadDirect(void* buffer, int count);
    int FinishClose(bool keep);

    std::shared_ptr<const SVFile> mFile;
    std::shared_ptr<SVFileStreamImp> mImp;
    int mMode;
    std::unique_ptr<unsigned char[]> mReadBuffer;
    std::unique_ptr<unsigned char[]> mWriteBuffer;
    int mReadStart = kNoWindow;
    int mReadEnd = 0;
    int mWriteStart = kNoWindow;
    std::int64_t mWriteEnd = 0;
    int mWriteUsed = 0;
    int mPosition = 0;
    int mSize = 0;
    int mOpenError = 0;
    int mFailure = 0;
    int mUncaughtAtOpen = 0;

    static constexpr int kNoWindow = 0x7FFFFFFF;
};
