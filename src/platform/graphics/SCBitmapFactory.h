#pragma once

#include "core/graphics/SVBitmapFactory.h"

// Decodes image bytes with Qt's image readers (PNG and JPEG, found by their content). The bytes
// may come from any program (a dropped file): a picture wider or taller than the cap, or one
// whose pixels would take more than Qt's allocation limit (256 MB where that limit is off), is
// refused from its header, before any pixel memory is taken.
class SCBitmapFactory : public SVBitmapFactory {
public:
    static constexpr int kMostPictureSide = 16384;

    std::unique_ptr<SVBitmap> Decode(const std::vector<std::uint8_t>& bytes) override;
};
