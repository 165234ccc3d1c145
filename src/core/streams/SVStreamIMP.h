#pragma once

// The byte storage under a stream: a memory block, a buffered file or a preference value.
// Positions and sizes are signed 32-bit byte counts. Read answers how many bytes it really
// copied, which is fewer than asked at the end of the data: streams check every read against
// it and never take the rest of their buffer for data.
class SVStreamIMP {
public:
    SVStreamIMP() = default;
    SVStreamIMP(const SVStreamIMP&) = delete;
    SVStreamIMP& operator=(const SVStreamIMP&) = delete;
    virtual ~SVStreamIMP();

    virtual int GetPosition() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int GetSize() const = 0;
    virtual void SetSize(int size) = 0;
    virtual int Read(void* buffer, int count) = 0;
    virtual void Write(const void* buffer, int count) = 0;
};
