#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <memory>

class SVGalleyText;

// The measuring copies of dual-dialogue columns, kept for the objects read from records: a mouse
// move over a dual dialogue builds the object from its record again, and laying out copies of
// both columns each time is what a hit test would otherwise cost. An entry is keyed by the
// record's bytes (a hash of the data block and its version), the column and the geometry the
// copy was laid out with, so a changed object, another column width or another parenthetical
// style never finds an old copy. A few entries are kept, the least recently used dropped first.
// Main thread only.
class SVDualDialogueMeasureCache {
public:
    // A column text laid out at the column width, with its height and length.
    struct Measured {
        std::shared_ptr<SVGalleyText> text;
        int height = 0;
        int length = 0;
    };
    struct Key {
        std::uint64_t record = 0; // 0: no record, never cached
        int partition = 0;
        int columnWidth = 0;
        std::int32_t parentheticalStyle = 0;
        bool operator==(const Key&) const = default;
    };

    SVDualDialogueMeasureCache() = delete;

    // The key of a record's bytes; 0 when it has none.
    static std::uint64_t RecordKey(memory_ref record);
    static std::uint64_t RecordKey(const gal_embed_rec& record);
    static std::shared_ptr<const Measured> Find(const Key& key);
    static void Store(const Key& key, std::shared_ptr<const Measured> measured);
    static void Clear();
    static int GetSize();
};
