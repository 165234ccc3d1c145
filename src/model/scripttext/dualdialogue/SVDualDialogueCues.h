#pragma once

#include "galley/records/gal_engine.h"

class SVMemObject;

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVEmbeddedDualDialogue;

// What the CONT'D passes read of a dual dialogue, kept by the bytes of the record it was written
// to: the first paragraph of each column without its mark (as GetText16 and GetText read it) and
// the two continued flags. An object written sized (WriteSized) keeps them, so that the passes over
// a script just read learn them from the record's bytes instead of reading every object back. An
// entry holds a copy of the bytes (shared with the written bytes the measure cache keys by),
// compared at every find unless the measure cache found the key by that same copy, and the reading
// state its columns would be read back under (the legacy encoding, no older read mode), so that a
// find answers only what reading the record now would give. Kept for a few hundred records, all
// dropped when that is passed. Main thread only.
class SVDualDialogueCues {
public:
    struct Cues {
        std::array<std::u16string, 2> units; // left, right
        std::array<std::string, 2> text;
        std::array<bool, 2> continued{false, false};
    };

    SVDualDialogueCues() = delete;

    // The cues of an object in memory: the text of each column's paragraph at 0 without its mark.
    static Cues Of(const SVEmbeddedDualDialogue& object);
    // Keeps the object's cues for the stored bytes it was written as (with the record version
    // of the engine), unless a column holds a dual dialogue, which reading the bytes refuses.
    static void Keep(const SVEmbeddedDualDialogue& object, std::shared_ptr<const SVMemObject> bytes,
                     std::uint64_t key);
    // The cues kept for the record's bytes; null when none are (valid until the next Keep or
    // Clear).
    static const Cues* Find(memory_ref record);
    static void Clear();
    static int GetSize();
};
