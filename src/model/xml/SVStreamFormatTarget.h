#pragma once

#include <cstddef>

class SVOStream;

// Where the serializer's bytes go: straight into an output stream at its position, as raw bytes
// without a length prefix. Flushing has nothing to do.
class SVStreamFormatTarget {
public:
    explicit SVStreamFormatTarget(SVOStream& stream) : mStream(stream) {}

    void WriteChars(const void* bytes, std::size_t count);
    void Flush() {}

private:
    SVOStream& mStream;
};
