#pragma once

#include <cstdint>

// The kinds of board the script keeps in its board registry.
enum class SVBoardKind : std::int32_t {
    Arcway = 0,
    Plotwall = 1,
};
