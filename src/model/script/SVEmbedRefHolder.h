#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SVEmbeddedRef;

// One embedded object taken out of a text: the object as its most derived class (owned), its
// offset, and what its record held (stream version, stream bytes, size) so that it can be put
// back as it was even when no reader knows its kind.
struct SVEmbedRefHolder {
    SVEmbedRefHolder();
    SVEmbedRefHolder(SVEmbedRefHolder&&) noexcept;
    SVEmbedRefHolder& operator=(SVEmbedRefHolder&&) noexcept;
    ~SVEmbedRefHolder();

    std::unique_ptr<SVEmbeddedRef> object;
    int offset = 0;
    int kind = 0;
    std::int16_t recordVersion = 0;
    std::vector<std::uint8_t> streamForm;
    int width = 0;
    int height = 0;
    int descent = 0;
};

// An ordered list of holders; destroying it deletes every object.
using SVEmbedRefHolderVector = std::vector<SVEmbedRefHolder>;
