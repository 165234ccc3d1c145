#include "core/streams/objects/SVMemObject.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kLargestMemBlock = std::numeric_limits<int>::max();

void CheckCount(int count) {
    if (count < 0)
        throw std::length_error("SVMemObject: negative byte count");
}

// Throws unless base + count stays within 32 bits (both are non-negative).
void CheckSum(int base, int count) {
    if (count > kLargestMemBlock - base)
        throw std::length_error("SVMemObject: size beyond 32 bits");
}

unsigned char* AllocateZeroed(int size) {
    void* bytes = std::calloc(static_cast<std::size_t>(size), 1);
    if (bytes == nullptr)
        throw std::bad_alloc();
    return static_cast<unsigned char*>(bytes);
}

} // namespace

void SVMemObject::FreeBytes::operator()(unsigned char* bytes) const noexcept { std::free(bytes); }

SVMemObject::SVMemObject(int allocatedSize, int growthStep) {
    if (allocatedSize < 0 || growthStep < 0)
        throw std::length_error("SVMemObject: negative allocation");
    mAllocatedSize = std::max(allocatedSize, 1);
    mGrowthStep = growthStep;
    mBuffer.reset(AllocateZeroed(mAllocatedSize));
}

SVMemObject::SVMemObject(const SVMemObject& other)
    : mAllocatedSize(std::max(other.mSize, 1)),
      mSize(other.mSize),
      mGrowthStep(other.mGrowthStep),
      mPosition(other.mPosition) {
    mBuffer.reset(AllocateZeroed(mAllocatedSize));
    if (mSize > 0)
        std::memcpy(mBuffer.get(), other.mBuffer.get(), static_cast<std::size_t>(mSize));
}

SVMemObject& SVMemObject::operator=(const SVMemObject& other) {
    if (this != &other) {
        SVMemObject copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SVMemObject::SVMemObject(SVMemObject&& other) noexcept
    : mBuffer(std::move(other.mBuffer)),
      mAllocatedSize(std::exchange(other.mAllocatedSize, 0)),
      mSize(std::exchange(other.mSize, 0)),
      mGrowthStep(other.mGrowthStep),
      mPosition(std::exchange(other.mPosition, 0)) {}

SVMemObject& SVMemObject::operator=(SVMemObject&& other) noexcept {
    if (this != &other) {
        mBuffer = std::move(other.mBuffer);
        mAllocatedSize = std::exchange(other.mAllocatedSize, 0);
        mSize = std::exchange(other.mSize, 0);
        mGrowthStep = other.mGrowthStep;
        mPosition = std::exchange(other.mPosition, 0);
    }
    return *this;
}

SVMemObject::~SVMemObject() = default;

bool SVMemObject::Holds(const void* bytes) const {
    if (!mBuffer)
        return false;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    const unsigned char* begin = mBuffer.get();
    const std::less<const unsigned char*> before;
    return !before(p, begin) && before(p, begin + mAllocatedSize);
}

void SVMemObject::Reserve(int size) {
    CheckCount(size);
    if (mAllocatedSize >= size)
        return;
    // Geometric growth with the step as the least increase keeps appending linear.
    const std::int64_t grown =
        static_cast<std::int64_t>(mAllocatedSize) + std::max(mGrowthStep, mAllocatedSize);
    const std::int64_t target = std::min<std::int64_t>(std::max<std::int64_t>(grown, size), kLargestMemBlock);
    // The bytes past the size need no clearing: reads stop at the size and SetSize clears
    // what it adds.
    void* grownBuffer = std::realloc(mBuffer.get(), static_cast<std::size_t>(target));
    if (grownBuffer == nullptr)
        throw std::bad_alloc();
    static_cast<void>(mBuffer.release());
    mBuffer.reset(static_cast<unsigned char*>(grownBuffer));
    mAllocatedSize = static_cast<int>(target);
}

void SVMemObject::Write(const void* buffer, int count) {
    CheckCount(count);
    if (count == 0)
        return;
    CheckSum(mPosition, count);
    const unsigned char* source = static_cast<const unsigned char*>(buffer);
    if (count <= mAllocatedSize - mPosition) {
        // The bytes fit: nothing moves but what is written.
        std::memmove(mBuffer.get() + mPosition, source, static_cast<std::size_t>(count));
        mPosition += count;
        mSize = std::max(mSize, mPosition);
        return;
    }
    // Bytes of this very block stay valid across the reallocation by their offset.
    const std::ptrdiff_t ownOffset = Holds(source) ? source - mBuffer.get() : -1;
    Reserve(mPosition + count);
    if (ownOffset >= 0)
        source = mBuffer.get() + ownOffset;
    std::memmove(mBuffer.get() + mPosition, source, static_cast<std::size_t>(count));
    mPosition += count;
    mSize = std::max(mSize, mPosition);
}

int SVMemObject::Read(void* buffer, int count) {
    const int n = std::min(mSize - mPosition, count);
    if (n <= 0)
        return 0;
    std::memmove(buffer, mBuffer.get() + mPosition, static_cast<std::size_t>(n));
    mPosition += n;
    return n;
}

int SVMemObject::SetPosition(int position) {
    if (position < 0)
        throw std::out_of_range("SVMemObject: negative position");
    mPosition = std::min(position, mSize);
    return mSize;
}

void SVMemObject::SetSize(int size) {
    Reserve(size);
    // Bytes gained are zero, never what an earlier, longer content left behind.
    if (size > mSize)
        std::memset(mBuffer.get() + mSize, 0, static_cast<std::size_t>(size - mSize));
    mSize = size;
    mPosition = std::min(mPosition, mSize);
}

int SVMemObject::TruncateAtPosition() {
    mSize = mPosition;
    return mSize;
}

void SVMemObject::Remove(int count) {
    if (count <= 0 || mPosition >= mSize)
        return;
    const int after = mSize - mPosition;
    if (count >= after) {
        mSize = mPosition;
        return;
    }
    std::memmove(mBuffer.get() + mPosition, mBuffer.get() + mPosition + count,
                 static_cast<std::size_t>(after - count));
    mSize -= count;
}

void SVMemObject::Insert(const void* buffer, int count) {
    CheckCount(count);
    if (count == 0)
        return;
    CheckSum(mSize, count);
    const unsigned char* source = static_cast<const unsigned char*>(buffer);
    // Bytes of this block itself move below; take them aside first.
    std::vector<unsigned char> own;
    if (Holds(source)) {
        own.assign(source, source + count);
        source = own.data();
    }
    Reserve(mSize + count);
    unsigned char* at = mBuffer.get() + mPosition;
    std::memmove(at + count, at, static_cast<std::size_t>(mSize - mPosition));
    std::memcpy(at, source, static_cast<std::size_t>(count));
    mSize += count;
    mPosition += count;
}
