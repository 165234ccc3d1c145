#pragma once

#include <cstdint>

// The kind of a named list of the list manager (its subscriber type). Unknown answers for an id
// the manager does not know.
enum class SVListKind : std::int32_t {
    Unknown = -1,
    Plotwall = 0,
    Navigator = 1,
    Arcway = 2,
    Selection = 3, // the list items selected on any board
};
