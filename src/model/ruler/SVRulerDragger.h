#pragma once

#include "core/services/events/SVMouseListener.h"

#include <memory>

class SVRuler;
struct SVRulerHandle;

// What follows a drag on the ruler from press to release: the platform calls BeginDrag and at
// once MouseDragged on the press, MouseDragged while the mouse moves and EndDrag on release.
// Events are in ruler coordinates. A drag ends early through Abandon when its ruler is
// disconnected or destroyed: then nothing is changed and nothing of the ruler is touched.
class SVRulerDragger : public SVMouseListener {
public:
    virtual void BeginDrag(const SVMouseEvent& event) = 0;
    virtual void EndDrag(const SVMouseEvent& event) = 0;
    virtual void Abandon() = 0;

protected:
    // The ruler of the object the drag is aimed at, kept through its handle.
    void HoldRuler(std::shared_ptr<SVRulerHandle> handle) { mHandle = std::move(handle); }
    void ReleaseRuler() { mHandle.reset(); }
    // The held ruler while it lives, else null.
    SVRuler* LiveRuler() const;

private:
    std::shared_ptr<SVRulerHandle> mHandle;
};
