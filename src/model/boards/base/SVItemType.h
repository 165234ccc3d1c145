#pragma once

#include <cstdint>

// The one-byte kind of a board item: what a board asks its item factory for, and the layer key of
// a board's item order. The Plotwall makes 1 and 2 (beats), 3, 5, 6, 8 and 9; the Arcway 2 to 7.
enum class SVItemType : std::uint8_t {
    Item = 1,           // the plain board item (a beat card on the Plotwall)
    Beat = 2,
    Outline = 3,        // outline beat (Plotwall), outline card (Arcway)
    Proxy = 4,          // Arcway proxy of a Plotwall beat
    Scene = 5,          // scene beat (Plotwall), scene card (Arcway)
    StructurePoint = 6,
    ScriptLocation = 7, // Arcway script-location marker
    SceneOutline = 8,
    PeerLink = 9,       // Plotwall connector
};
