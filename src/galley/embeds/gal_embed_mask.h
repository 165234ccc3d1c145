#pragma once

#include "galley/records/gal_engine.h"

// The mask of the format fields an object sets over a plain format, which clearing the object
// (gal_embed_clear_insert_proc) gives back: a masked format change with it leaves every other
// field of the runs it changes as it was.
void gal_embed_object_mask(style_info* mask);
