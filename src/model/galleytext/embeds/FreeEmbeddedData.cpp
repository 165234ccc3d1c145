/*
 * Nulls the pointer after disposal, so a repeated call returns early.
 */
#include "model/galleytext/embeds/FreeEmbeddedData.h"

#include "galley/records/gal_engine.h"

void FreeEmbeddedData(gal_embed_rec* record)
{
    if (!record || !record->data)
        return;
    gal_dispose_memory(record->data);
    record->data = nullptr;
}
