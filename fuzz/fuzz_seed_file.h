#pragma once

// What the seed writers share: an object's stream form written to a seed file.
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObject.h"

#include <cstdio>
#include <string>

// Writes the object's stream form to the file, after the leading byte when one is given (0 to
// 255); false when the file could not be written whole.
inline bool fuzz_save_seed(const SVStreamObject& object, const std::string& path, int leading = -1)
{
    SVMemObject block;
    {
        SVOStream out(block);
        object.Write(out);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const auto size = static_cast<std::size_t>(block.GetSize());
    bool written = leading < 0 || std::fputc(leading, file) != EOF;
    written = written && std::fwrite(block.GetData(), 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
