#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Loads and stores of the stored byte orders, whatever the host's order.
namespace sv::bytes {

inline void StoreBE32(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

inline std::uint32_t LoadBE32(const unsigned char* in) {
    return (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) | (std::uint32_t{in[2]} << 8) |
           std::uint32_t{in[3]};
}

inline void StoreBE16(unsigned char* out, std::uint16_t v) {
    out[0] = static_cast<unsigned char>(v >> 8);
    out[1] = static_cast<unsigned char>(v);
}

inline std::uint16_t LoadBE16(const unsigned char* in) {
    return static_cast<std::uint16_t>((in[0] << 8) | in[1]);
}

inline void StoreBE64(unsigned char* out, std::uint64_t v) {
    StoreBE32(out, static_cast<std::uint32_t>(v >> 32));
    StoreBE32(out + 4, static_cast<std::uint32_t>(v));
}

inline std::uint64_t LoadBE64(const unsigned char* in) {
    return (std::uint64_t{LoadBE32(in)} << 32) | LoadBE32(in + 4);
}

inline void StoreLE64(unsigned char* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline std::uint64_t LoadLE64(const unsigned char* in) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | in[i];
    return v;
}

inline void StoreLE16(unsigned char* out, std::uint16_t v) {
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
}

inline std::uint16_t LoadLE16(const unsigned char* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

} // namespace sv::bytes
