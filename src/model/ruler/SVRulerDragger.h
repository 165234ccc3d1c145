#pragma once

#include "core/services/events/SVMouseListener.h"

// What follows a drag on the ruler from press to release: the platform calls BeginDrag and at
// once MouseDragged on the press, MouseDragged while the mouse moves and EndDrag on release.
// Events are in ruler coordinates. A drag ends early through Abandon when its ruler is
// disconnected or destroyed: then nothing is changed and nothing of the ruler is touched.
class SVRulerDragger : public SVMouseListener {
public:
    virtual void BeginDrag(const SVMouseEvent& event) = 0;
    virtual void EndDrag(const SVMouseEvent& event) = 0;
    virtual void Abandon() = 0;
};
