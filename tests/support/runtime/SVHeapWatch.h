#pragma once

#include "core/streams/SVStreamIMP.h"

#include <cstddef>
#include <string>

// The bytes the process holds on its heap now, as its allocator counts them (AddressSanitizer's
// in the sanitized build, the C library's otherwise).
std::size_t SVHeapBytesInUse();

// Stream storage over fixed bytes that watches a decoder reading from it: at every read (and at
// each Sample) it notes the heap in use, so that GetPeakGrowth tells the most heap the decoder
// held above what was in use when the storage was made. Reads only.
class SVHeapWatchingStorage : public SVStreamIMP {
public:
    explicit SVHeapWatchingStorage(std::string bytes);

    int GetPosition() const override { return mPosition; }
    void SetPosition(int position) override;
    int GetSize() const override { return static_cast<int>(mBytes.size()); }
    void SetSize(int size) override;
    int Read(void* buffer, int count) override;
    void Write(const void* buffer, int count) override;

    void Sample();
    std::size_t GetPeakGrowth() const { return mPeak > mBaseline ? mPeak - mBaseline : 0; }

private:
    std::string mBytes;
    int mPosition = 0;
    std::size_t mBaseline;
    std::size_t mPeak;
};
