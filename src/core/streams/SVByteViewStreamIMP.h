#pragma once

#include "core/streams/SVStreamIMP.h"

// Read-only stream storage over bytes it does not own, which stay put and unchanged while the
// storage reads them: a stream reads them where they lie instead of from a copy. Writing and
// resizing throw std::logic_error.
class SVByteViewStreamIMP : public SVStreamIMP {
public:
    SVByteViewStreamIMP(const void* bytes, int size);

    int GetPosition() const override { return mPosition; }
    // Clamped to the size, as a memory block's position is; a negative one throws.
    void SetPosition(int position) override;
    int GetSize() const override { return mSize; }
    void SetSize(int size) override;
    int Read(void* buffer, int count) override;
    void Write(const void* buffer, int count) override;

private:
    const unsigned char* mBytes;
    int mSize;
    int mPosition = 0;
};
