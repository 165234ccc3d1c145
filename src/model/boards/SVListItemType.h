#pragma once

#include <cstdint>

// The one-byte type of a list item. Values outside 0..7 can be read from a file or a peer and are
// kept as they are, but no list-item store takes them.
enum class SVListItemType : std::uint8_t {
    None = 0,           // a default-made item: no attributes
    Beat = 1,           // Plotwall and Arcway beats
    Outline = 2,        // outline cards
    Proxy = 3,          // a Plotwall beat mirrored on the Arcway
    Scene = 4,          // scene cards
    StructurePoint = 5, // treated like beats by most callers
    ScriptLocation = 6, // the script-location marker
    PeerLink = 7,       // a connector between two beats
};

// The number of list-item types that have a store of their own (0..7).
inline constexpr int kListItemTypeCount = 8;

inline bool IsKnownListItemType(SVListItemType type)
{
    return static_cast<int>(type) < kListItemTypeCount;
}
