#pragma once

#include "galley/records/gal_engine.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <cstring>
#include <vector>

namespace embedtest {

// A new type-12 record (not in a text) holding the reference's stream form, as the texts make
// them.
inline memory_ref MakeRecord(SVEmbeddedRef& object)
{
    memory_ref record = gal_new_embed_ref(GalleyEngine::GetMemoryManager(), gal_embed_data_block, nullptr, 0, 0,
                                          gal_embed_app_descent, object.GetFirstValue(), false);
    object.SetRecord(record);
    object.WriteToRecord();
    object.SetRecord(nullptr);
    return record;
}

inline void DisposeRecord(memory_ref record)
{
    auto* object = static_cast<gal_embed_rec*>(gal_lock_memory(record));
    if (object->data)
        gal_dispose_memory(object->data);
    gal_unlock_memory(record);
    gal_dispose_memory(record);
}

inline std::vector<unsigned char> Bytes(memory_ref block)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(gal_get_byte_size(block)));
    std::memcpy(bytes.data(), gal_lock_memory(block), bytes.size());
    gal_unlock_memory(block);
    return bytes;
}

// Inserts a record made by MakeRecord at the offset, served by the program's callback.
memory_ref InsertObject(const SVGalleyWrapper& text, SVEmbeddedRef& object, int64_t at);

} // namespace embedtest
