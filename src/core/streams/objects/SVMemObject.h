#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

// A growable block of bytes with one read and write position (0 to the size). It is the byte
// container of clipboard data, packets and undo data, and the storage of memory streams.
//
// Sizes and positions are signed 32-bit counts. A negative size or count, and any growth past
// the largest 32-bit size, throws std::length_error; a negative position throws
// std::out_of_range. The block grows geometrically (at least by its growth step), so appending
// costs amortised constant time per byte.
class SVMemObject {
public:
    explicit SVMemObject(int allocatedSize = 0, int growthStep = 256);
    SVMemObject(const SVMemObject& other);
    SVMemObject& operator=(const SVMemObject& other);
    SVMemObject(SVMemObject&& other) noexcept;
    SVMemObject& operator=(SVMemObject&& other) noexcept;
    virtual ~SVMemObject();

    // Writes count bytes at the position, growing the block; the position advances and the
    // size follows it when it passes the end.
    virtual void Write(const void* buffer, int count);
    // Write for count bytes (1 or more) that fit in the room already allocated past the position:
    // no check and no growth, for small writes in a row. False, with nothing written, when they
    // do not fit or count is 0 or less.
    bool WriteInRoom(const void* buffer, int count) {
        if (count <= 0 || count > mAllocatedSize - mPosition)
            return false;
        std::memmove(mBuffer.get() + mPosition, buffer, static_cast<std::size_t>(count));
        mPosition += count;
        if (mPosition > mSize)
            mSize = mPosition;
        return true;
    }
    // Copies at most count bytes from the position and answers how many it copied (0 at the
    // end or for a count of 0 or less).
    virtual int Read(void* buffer, int count);
    virtual bool IsAtEnd() const { return mPosition == mSize; }
    virtual int GetPosition() const { return mPosition; }
    // Moves to the position, clamped to the size; answers the size.
    virtual int SetPosition(int position);
    virtual int GetSize() const { return mSize; }
    // Makes the block hold exactly size bytes; bytes gained are zero. The position is clamped.
    virtual void SetSize(int size);
    // Cuts the block at the position; answers the new size.
    virtual int TruncateAtPosition();
    // Removes up to count bytes at the position; the tail moves down.
    virtual void Remove(int count);
    // Inserts count bytes at the position; the tail moves up and the position passes them.
    virtual void Insert(const void* buffer, int count);

    // The bytes; only the first GetSize of them are the block's content.
    unsigned char* GetData() { return mBuffer.get(); }
    const unsigned char* GetData() const { return mBuffer.get(); }
    // Makes room for at least size bytes without changing the size.
    void Reserve(int size);
    int GetAllocatedSize() const { return mAllocatedSize; }

private:
    struct FreeBytes {
        void operator()(unsigned char* bytes) const noexcept;
    };

    bool Holds(const void* bytes) const;

    // Allocated with malloc so that growth can use realloc, which moves large blocks by
    // remapping their pages rather than copying them.
    std::unique_ptr<unsigned char, FreeBytes> mBuffer;
    int mAllocatedSize = 0;
    int mSize = 0;
    int mGrowthStep = 0;
    int mPosition = 0;
};
