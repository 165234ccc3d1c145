#pragma once

#include "core/streams/SVStreamIMP.h"

class SVFileStream;

// Stream storage over an open buffered file it does not own; the file stream outlives it.
// Moving beyond the end of the file is an error of the caller (SVAssert).
class SVFileStreamIMP : public SVStreamIMP {
public:
    explicit SVFileStreamIMP(SVFileStream* stream);

    int GetPosition() const override;
    void SetPosition(int position) override;
    int GetSize() const override;
    void SetSize(int size) override;
    int Read(void* buffer, int count) override;
    void Write(const void* buffer, int count) override;

private:
    SVFileStream* mStream;
};
