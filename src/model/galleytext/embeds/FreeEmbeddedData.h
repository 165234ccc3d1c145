#pragma once

struct gal_embed_rec;

// Frees the record's data block, if any, and leaves the record without one.
void FreeEmbeddedData(gal_embed_rec* record);
