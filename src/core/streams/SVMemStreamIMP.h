#pragma once

#include "core/streams/SVStreamIMP.h"

class SVMemObject;

// Stream storage over a memory block it does not own; the block outlives the storage.
class SVMemStreamIMP : public SVStreamIMP {
public:
    explicit SVMemStreamIMP(SVMemObject* block);

    int GetPosition() const override;
    void SetPosition(int position) override;
    int GetSize() const override;
    void SetSize(int size) override;
    int Read(void* buffer, int count) override;
    void Write(const void* buffer, int count) override;

private:
    SVMemObject* mBlock;
};
