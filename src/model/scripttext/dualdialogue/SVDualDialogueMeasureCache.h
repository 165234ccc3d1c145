#pragma once

#include "galley/records/gal_engine.h"

class SVMemObject;

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class SVGalleyText;

// The measuring copies of dual-dialogue columns, kept for the objects read from records: a mouse
// move over a dual dialogue builds the object from its record again, and laying out copies of
// both columns each time is what a hit test would otherwise cost. An entry is keyed by the
// record's bytes (a hash of the data block and its version), the column and the geometry the
// copy was laid out with, so a changed object, another column width or another parenthetical
// style never finds an old copy. A few copies are kept, the least recently used dropped first.
// The heights of many more are kept on their own (a copy holds an engine document, a height
// nothing): an object made from two speaker blocks keys its columns by the bytes it is about to
// be stored as, so making the same object again (the collapse after an expansion) lays out
// nothing. Main thread only.
class SVDualDialogueMeasureCache {
public:
    // A column text laid out at the column width, with its height and length.
    struct Measured {
        std::shared_ptr<SVGalleyText> text;
        int height = 0;
        int length = 0;
    };
    // The partition of a key that keeps the object's height (its taller column's) for the bytes,
    // beside the two columns' own.
    static constexpr int kWholeObject = 2;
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
    // The key a record of these stream bytes and this record version will have; given `written`,
    // also the copy kept of bytes written that it compared equal with them, or null when the key
    // came from no copy.
    static std::uint64_t BytesKey(const unsigned char* bytes, std::int64_t size, std::int64_t version,
                                  const SVMemObject** written = nullptr);
    // BytesKey of bytes just written, hashed, with the bytes kept with the key, so that a record
    // made from them, which the refit and the CONT'D passes after a read key again, is keyed by
    // comparing its bytes with those kept instead of hashing them. The bytes of a few hundred
    // records are kept; all are dropped when that is passed.
    static std::uint64_t WrittenKey(std::shared_ptr<const SVMemObject> bytes, std::int64_t version);
    static std::shared_ptr<const Measured> Find(const Key& key);
    // Also keeps the copy's height.
    static void Store(const Key& key, std::shared_ptr<const Measured> measured);
    // Heights of the columns of some thousand dual dialogues; all are dropped when that is passed.
    static constexpr int kKeptHeights = 4096;
    // Keeps the height of a column laid out for the key, without a copy.
    static void StoreHeight(const Key& key, int height);
    // The height of a column laid out for the key; -1 when none is kept.
    static int FindHeight(const Key& key);
    static void Clear();
    static int GetSize();
};
