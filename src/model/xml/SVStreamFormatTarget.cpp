/*
 * Forwards a block of bytes to the stream in order, split into writes whose length fits an int.
 */
#include "model/xml/SVStreamFormatTarget.h"

#include "core/streams/SVOStream.h"

#include <algorithm>
#include <climits>

void SVStreamFormatTarget::WriteChars(const void* bytes, std::size_t count) {
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        // Without this cap a count above INT_MAX would not survive the cast to int; a zero count
        // never gets here.
        const std::size_t chunk = std::min<std::size_t>(count, INT_MAX);
        mStream.WriteBytes(next, static_cast<int>(chunk));
        next += chunk;
        count -= chunk;
    }
}
