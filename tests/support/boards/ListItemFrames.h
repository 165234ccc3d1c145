#pragma once

#include "core/streams/objects/SVMemObject.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Hand-made bytes of board item streams: values in their stored forms, and structured frames
// ("lCPY", "bCPY") of sections by number, whose lengths are worked out unless a test gives its own.
namespace frames {

inline std::string Int(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
inline std::string Byte(std::uint8_t value) { return std::string(1, static_cast<char>(value)); }
inline std::string Str(const std::string& text) { return Int(static_cast<std::int32_t>(text.size())) + text; }
inline std::string Double(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>(bits >> (8 * i));
    return bytes;
}
inline std::string Rect(int left, int top, int right, int bottom)
{
    return Int(left) + Int(top) + Int(right) + Int(bottom);
}
inline std::string Nested(const std::string& bytes) { return Int(static_cast<std::int32_t>(bytes.size())) + bytes; }

struct Section {
    std::int32_t number;
    std::string payload;
    // The stored payload length, when not the payload's own.
    std::optional<std::int32_t> length = {};
};

inline std::string Frame(const std::string& tag, const std::vector<Section>& sections,
                         std::optional<std::int32_t> bodyLength = {})
{
    std::string body;
    for (const Section& section : sections)
        body += Int(section.number) + Int(section.length.value_or(static_cast<std::int32_t>(section.payload.size()))) +
                section.payload;
    return tag + Int(bodyLength.value_or(static_cast<std::int32_t>(body.size()))) + body;
}

// An item frame: its id, its type and one rectangle on the board of the list kind, then the rest.
inline std::string Item(const std::string& id, std::uint8_t type, std::int32_t kind, const std::string& rect,
                        std::vector<Section> more = {})
{
    std::vector<Section> sections{{0, Str(id)}, {1, Byte(type)}, {7, Int(1) + Int(kind) + rect}};
    sections.insert(sections.end(), more.begin(), more.end());
    return Frame("lCPY", sections);
}

// The clipboard's stream of the item frames, with the count given or theirs.
inline std::string Items(const std::vector<std::string>& items, std::optional<std::int32_t> count = {})
{
    std::string all;
    for (const std::string& item : items)
        all += item;
    return Frame("bCPY", {{0, Int(count.value_or(static_cast<std::int32_t>(items.size())))}, {1, all}, {2, Str("Post")}});
}

inline SVMemObject Block(const std::string& bytes)
{
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

} // namespace frames
