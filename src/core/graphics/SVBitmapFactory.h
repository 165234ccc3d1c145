#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <vector>

class SVBitmap;

// Decodes image file bytes into platform bitmaps. The platform installs its factory at start-up;
// until then there is none. Decoding may run on any thread.
class SVBitmapFactory : public SVAbstractSingleton<SVBitmapFactory> {
public:
    // The bitmap of PNG or JPEG bytes. Throws SVException "Bad image data" when the bytes are
    // empty or hold no picture the platform can read.
    virtual std::unique_ptr<SVBitmap> Decode(const std::vector<std::uint8_t>& bytes) = 0;
};
