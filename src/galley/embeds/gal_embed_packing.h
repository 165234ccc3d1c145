#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>

// The packed form of one object of a key-20 block.
namespace gal_embed_packing {

// What follows the object's fields in its block: the object's own data, when there is some.
struct unpacked_object {
    const uint8_t* own_data = nullptr;
    int64_t own_length = 0;
};

// Packs the object under its identity (its file number, or -1 for an object of a chain), its
// fields and its type's data.
void pack_object(gal_pack_state* state, memory_ref object, int64_t identity);
// Reads what follows the identity, the record version and the type of an object into its record,
// which the caller holds locked; data references of the file are markers only.
unpacked_object unpack_object(gal_pack_state* state, galley_rec* doc, gal_embed_rec* object);

} // namespace gal_embed_packing
