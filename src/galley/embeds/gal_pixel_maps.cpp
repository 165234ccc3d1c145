// Pixel maps of type-5 objects: a header of 86 bytes and the rows of pixels after it.
//
// Header bytes: 0 the rectangle, 32 width, 34 height, 36 depth (16-bit each), 38 row bytes
// (32-bit), 42 and 46 the port's horizontal and vertical resolution (16.16), 50 the value, 58
// the colour data (for depths up to 8); the rest is zero.

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstring>

int64_t gal_pixel_map_row_bytes(int64_t depth, int64_t width)
{
    if (depth <= 0 || width <= 0)
        return 0;
    // Rows are whole 32-bit words.
    return (depth * width + 31) / 32 * 4;
}

void gal_new_pixel_map(gal_port* port, const rectangle* rect, int64_t depth, const void* colors, int64_t value,
    int64_t fill, memory_ref out)
{
    const int64_t width = std::max<int64_t>(rect->bot_right.h - rect->top_left.h, 0);
    const int64_t height = std::max<int64_t>(rect->bot_right.v - rect->top_left.v, 0);
    const int64_t row_bytes = gal_pixel_map_row_bytes(depth, width);
    gal_set_memory_size(out, (gal_pixel_map_header_bytes + height * row_bytes) / gal_get_record_size(out));
    auto* bytes = static_cast<uint8_t*>(gal_lock_memory(out));
    std::memset(bytes, 0, size_t(gal_get_byte_size(out)));
    std::memcpy(bytes, rect, sizeof(rectangle));
    const int16_t shorts[3] = {gal_pin_short(width), gal_pin_short(height), gal_pin_short(depth)};
    std::memcpy(bytes + 32, shorts, sizeof(shorts));
    const int32_t row = static_cast<int32_t>(row_bytes);
    std::memcpy(bytes + 38, &row, 4);
    const int32_t resolution[2] = {int32_t(port ? port->h_resolution : 72) << 16, int32_t(port ? port->v_resolution : 72) << 16};
    std::memcpy(bytes + 42, resolution, sizeof(resolution));
    std::memcpy(bytes + 50, &value, 8);
    if (depth <= 8) {
        const uint64_t table = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(colors));
        std::memcpy(bytes + 58, &table, 8);
        // The fill value repeated at the depth across every byte of the pixels.
        uint8_t pattern = 0;
        if (depth > 0) {
            const int64_t bits = std::min<int64_t>(depth, 8);
            const uint8_t piece = uint8_t(fill & ((1 << bits) - 1));
            for (int64_t shift = 0; shift < 8; shift += bits)
                pattern = uint8_t(pattern | (piece << shift));
        }
        std::memset(bytes + gal_pixel_map_header_bytes, pattern, size_t(height * row_bytes));
    }
    gal_unlock_memory(out);
}

void gal_unpack_pixel_map(gal_pack_state* state, memory_ref map, memory_ref colors)
{
    gal_unpack_memory(state, map);
    gal_unpack_memory(state, colors);
}
