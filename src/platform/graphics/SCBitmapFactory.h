#pragma once

#include "core/graphics/SVBitmapFactory.h"

// Decodes image bytes with Qt's image readers (PNG and JPEG, found by their content).
class SCBitmapFactory : public SVBitmapFactory {
public:
    std::unique_ptr<SVBitmap> Decode(const std::vector<std::uint8_t>& bytes) override;
};
