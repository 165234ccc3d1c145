#pragma once

#include "galley/records/gal_engine.h"

#include <functional>
#include <optional>

class SVGalleyText;
class SVMouseEvent;

// What the text's mouse listener runs for a picture resize that a press on the resize handle
// started: the drag action follows the mouse, the release action gives the picture its new size.
struct SVImageResizeActions {
    std::function<void(const SVMouseEvent&)> mouseUp;
    std::function<void(const SVMouseEvent&)> mouseDrag;
};

// A mouse press (embedded-object verb 8) on the picture of the record, in the text: when the
// click record's mouse point lies on the picture's resize handle, starts the resize tracker for
// the text (replacing any current one) and answers the actions to hand to the text's mouse
// listener; otherwise nothing starts. The actions refer to the text, which must outlive them
// (its mouse listener holds them).
std::optional<SVImageResizeActions> BeginImageResize(SVGalleyText& text, memory_ref record,
                                                     const gal_embed_click& click);
