#include "core/streams/SVFileStream.h"

#include "core/files/SVFile.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVStreamFactory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

[[noreturn]] void ThrowFileError(int error) {
    if (error == ENOSPC || error == EDQUOT)
        throw SVDiskFullException(error);
    throw SVFileException(error);
}

} // namespace

SVFileStream::SVFileStream(const SVFile& file, int mode)
    : mFile(std::make_shared<const SVFile>(file)), mMode(mode), mUncaughtAtOpen(std::uncaught_exceptions()) {
    if (mode < kRead || mode > kReplace) {
        mOpenError = EINVAL;
        return;
    }
    std::unique_ptr<SVStreamFactory>& factory = SVStreamFactory::GetInstance();
    SV_ASSERT(factory != nullptr);
    std::shared_ptr<SVFileStreamImp> imp = factory->CreateFileStreamImp(file);
    SV_ASSERT(imp != nullptr);
    mOpenError = imp->Open(mode);
    if (mOpenError != 0)
        return;
    mPosition = imp->GetPosition();
    mSize = imp->GetSize();
    if (mode == kRead)
        mReadBuffer.reset(new unsigned char[kBufferSize]());
    else
        mWriteBuffer.reset(new unsigned char[kBufferSize]());
    mImp = std::move(imp);
}

SVFileStream::~SVFileStream() {
    if (!mImp)
        return;
    // A replacement cut short by an exception or a failure must not take the file's place.
    const bool unwinding = std::uncaught_exceptions() > mUncaughtAtOpen;
    if (mFailure != 0 || (unwinding && mMode == kReplace)) {
        FinishClose(false);
        return;
    }
    try {
        Close();
    } catch (const SVException& e) {
        std::cerr << "Unable to finish writing \"" << mFile->GetPath() << "\": " << e.GetMessage()
                  << " (code: " << e.GetCode() << ")" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "Unable to finish writing \"" << mFile->GetPath() << "\": " << e.what() << std::endl;
    }
}

void SVFileStream::CheckUsable() const {
    if (!mImp)
        ThrowFileError(mOpenError != 0 ? mOpenError : EBADF);
    if (mFailure != 0)
        ThrowFileError(mFailure);
}

void SVFileStream::Fail(int error) {
    if (mFailure == 0)
        mFailure = error != 0 ? error : EIO;
    ThrowFileError(mFailure);
}

void SVFileStream::Check(int status) {
    if (status != 0)
        Fail(status);
}

template <class Action>
void SVFileStream::Guarded(Action action) {
    try {
        action();
    } catch (const SVFileException& e) {
        if (mFailure == 0)
            mFailure = e.GetCode() != 0 ? e.GetCode() : EIO;
        throw;
    }
}

void SVFileStream::DropReadWindow() {
    mReadStart = kNoWindow;
    mReadEnd = 0;
}

void SVFileStream::WriteOutWindow() {
    if (mWriteStart == kNoWindow)
        return;
    const int start = mWriteStart;
    const int used = mWriteUsed;
    mWriteStart = kNoWindow;
    mWriteEnd = 0;
    mWriteUsed = 0;
    Guarded([&] { mImp->SetPosition(start); });
    Check(mImp->Write(mWriteBuffer.get(), used));
}

int SVFileStream::ReadDirect(void* buffer, int count) {
    Guarded([&] { mImp->SetPosition(mPosition); });
    int got = 0;
    Check(mImp->Read(buffer, count, got));
    mPosition += got;
    return got;
}

int SVFileStream::Read(void* buffer, int count) {
    CheckUsable();
    if (count <= 0)
        return 0;
    if (mMode != kRead) {
        // Written bytes first reach the file, so the read sees them.
        WriteOutWindow();
        return ReadDirect(buffer, count);
    }
    const int left = mSize - mPosition;
    if (left <= 0)
        return 0;
    const int wanted = std::min(count, left);
    if (mPosition >= mReadStart && wanted <= mReadEnd - mPosition) {
        std::memcpy(buffer, mReadBuffer.get() + (mPosition - mReadStart), static_cast<std::size_t>(wanted));
        mPosition += wanted;
        return wanted;
    }
    DropReadWindow();
    if (wanted >= kBufferSize)
        return ReadDirect(buffer, wanted);
    Guarded([&] { mImp->SetPosition(mPosition); });
    int got = 0;
    Check(mImp->Read(mReadBuffer.get(), std::min(left, kBufferSize), got));
    mReadStart = mPosition;
    mReadEnd = mPosition + got;
    // Only bytes that really came from the file are handed out, never the buffer's older ones.
    const int copied = std::min(wanted, got);
    std::memcpy(buffer, mReadBuffer.get(), static_cast<std::size_t>(copied));
    mPosition += copied;
    return copied;
}

void SVFileStream::Write(const void* buffer, int count) {
    CheckUsable();
    if (count < 0)
        throw std::length_error("SVFileStream: negative byte count");
    if (count == 0)
        return;
    if (mMode == kRead)
        ThrowFileError(EBADF);
    if (count > kLargest - mPosition)
        Fail(EFBIG);
    const std::int64_t end = static_cast<std::int64_t>(mPosition) + count;
    if (mWriteStart != kNoWindow && mPosition >= mWriteStart && end <= mWriteEnd) {
        std::memcpy(mWriteBuffer.get() + (mPosition - mWriteStart), buffer, static_cast<std::size_t>(count));
        mWriteUsed = std::max(mWriteUsed, static_cast<int>(end - mWriteStart));
    } else {
        WriteOutWindow();
        if (count >= kBufferSize) {
            Guarded([&] { mImp->SetPosition(mPosition); });
            Check(mImp->Write(buffer, count));
        } else {
            mWriteStart = mPosition;
            mWriteEnd = static_cast<std::int64_t>(mPosition) + kBufferSize;
            std::memcpy(mWriteBuffer.get(), buffer, static_cast<std::size_t>(count));
            mWriteUsed = count;
        }
    }
    mPosition = static_cast<int>(end);
    mSize = std::max(mSize, mPosition);
}

int SVFileStream::GetPosition() const { return mPosition; }

int SVFileStream::GetSize() const { return mSize; }

void SVFileStream::SetPosition(int position) {
    CheckUsable();
    if (position < 0)
        ThrowFileError(EINVAL);
    if (mMode == kRead) {
        if (position >= mReadStart && position <= mReadEnd) {
            mPosition = position;
            return;
        }
        DropReadWindow();
    } else {
        if (mWriteStart != kNoWindow && position >= mWriteStart && position <= mWriteStart + mWriteUsed) {
            mPosition = position;
            return;
        }
        WriteOutWindow();
    }
    Guarded([&] { mImp->SetPosition(position); });
    mPosition = position;
}

void SVFileStream::SetSize(int size) {
    CheckUsable();
    if (size < 0)
        ThrowFileError(EINVAL);
    if (mMode == kRead)
        ThrowFileError(EBADF);
    if (size < mSize) {
        DropReadWindow();
        WriteOutWindow();
        Guarded([&] { mImp->SetSize(size); });
    }
    mSize = size;
    mPosition = std::min(mPosition, mSize);
}

void SVFileStream::Flush() {
    CheckUsable();
    WriteOutWindow();
    Guarded([&] { mImp->Flush(); });
}

int SVFileStream::FinishClose(bool keep) {
    std::shared_ptr<SVFileStreamImp> imp = std::move(mImp);
    mImp.reset();
    mReadBuffer.reset();
    mWriteBuffer.reset();
    DropReadWindow();
    mWriteStart = kNoWindow;
    mWriteEnd = 0;
    mWriteUsed = 0;
    // Without keep the platform stream is only destroyed: closed, a replacement discarded.
    return keep ? imp->Close() : 0;
}

void SVFileStream::Close() {
    if (!mImp)
        return;
    int error = mFailure;
    if (error == 0) {
        try {
            WriteOutWindow();
        } catch (const SVFileException&) {
            error = mFailure;
        }
    }
    const int status = FinishClose(error == 0);
    if (error == 0)
        error = status;
    if (error != 0) {
        mFailure = error;
        ThrowFileError(error);
    }
}
