/*
 * Measures the heap through the allocator's own count and keeps the highest value seen while a
 * decoder reads. Both counts start equal in the constructor; each read can only raise the peak.
 */
#include "support/runtime/SVHeapWatch.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define SV_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SV_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef SV_HEAP_FROM_SANITIZER
// The sanitizer runtime's count (its header is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t SVHeapBytesInUse() {
#ifdef SV_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks in the arenas, and large ones mapped alone
#endif
}

// Members initialize in declaration order, so the bytes are already held when the baseline is
// taken and do not count as growth.
SVHeapWatchingStorage::SVHeapWatchingStorage(std::string bytes)
    : mBytes(std::move(bytes)), mBaseline(SVHeapBytesInUse()), mPeak(mBaseline) {}

void SVHeapWatchingStorage::SetPosition(int position) {
    mPosition = std::clamp(position, 0, GetSize());
}

void SVHeapWatchingStorage::SetSize(int) { throw std::logic_error("read-only storage"); }

int SVHeapWatchingStorage::Read(void* buffer, int count) {
    // Sampled before the copy, to catch what the decoder allocated since its last read.
    Sample();
    // With 10 bytes and position 8, a request for 5 gives 2; at the end, or for a negative count,
    // 0.
    const int n = std::max(0, std::min(count, GetSize() - mPosition));
    std::memcpy(buffer, mBytes.data() + mPosition, static_cast<std::size_t>(n));
    mPosition += n;
    return n;
}

void SVHeapWatchingStorage::Write(const void*, int) { throw std::logic_error("read-only storage"); }

void SVHeapWatchingStorage::Sample() { mPeak = std::max(mPeak, SVHeapBytesInUse()); }
