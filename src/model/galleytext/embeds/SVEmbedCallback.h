#pragma once

#include "core/geometry/SVGenericRect.h"
#include "galley/records/gal_engine.h"

// The embed callback the program registers with the text engine and gives every object it
// inserts. A type-12 object of a document whose host is a text object with a handler that
// accepts the object's kind is served by that handler; everything else goes to the engine's
// default callback with the same arguments.
int64_t SVEmbedCallback(galley_rec* doc, gal_embed_rec* record, int64_t type, int64_t verb, int64_t styleRefcon,
                        int64_t param1, int64_t param2);

// The rectangle a handler draws in, from the engine's (x, y, width, height): normalised, then
// taken from the graphics scale (thousandths) back to unscaled units, each edge rounded to the
// nearest integer with halves upward. A scale below 1 counts as 1000.
SVGenericRect<int> EmbedDrawingRect(const SVGenericRect<int>& engineRect, int scale);
