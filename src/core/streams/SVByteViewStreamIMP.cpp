#include "core/streams/SVByteViewStreamIMP.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

SVByteViewStreamIMP::SVByteViewStreamIMP(const void* bytes, int size)
    : mBytes(static_cast<const unsigned char*>(bytes)), mSize(bytes ? std::max(size, 0) : 0)
{
}

void SVByteViewStreamIMP::SetPosition(int position)
{
    if (position < 0)
        throw std::out_of_range("SVByteViewStreamIMP: negative position");
    mPosition = std::min(position, mSize);
}

void SVByteViewStreamIMP::SetSize(int)
{
    throw std::logic_error("SVByteViewStreamIMP: the bytes are read only");
}

int SVByteViewStreamIMP::Read(void* buffer, int count)
{
    const int n = std::min(mSize - mPosition, count);
    if (n <= 0)
        return 0;
    std::memmove(buffer, mBytes + mPosition, static_cast<std::size_t>(n));
    mPosition += n;
    return n;
}

void SVByteViewStreamIMP::Write(const void*, int)
{
    throw std::logic_error("SVByteViewStreamIMP: the bytes are read only");
}
