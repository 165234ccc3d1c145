#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/events/SVMouseListener.h"

#include <memory>

class SVGraphics;
class SVMouseEvent;
class SVRuler;
class SVRulerDragger;

// The handle every ruler object keeps on its ruler: alive is cleared when the ruler is destroyed,
// so an object or a drag that outlives its ruler leaves it alone.
struct SVRulerHandle {
    SVRuler* ruler = nullptr;
    bool alive = true;
};

// Something shown on the ruler and hit by the mouse: a tab, the tab well or a margin marker. Its
// rectangle is in ruler coordinates. It joins the ruler's object list when made and leaves it
// when destroyed, asking the ruler to redraw where it was.
class SVRulerObject : public SVMouseListener {
public:
    explicit SVRulerObject(SVRuler& ruler);
    ~SVRulerObject() override;
    SVRulerObject(const SVRulerObject&) = delete;
    SVRulerObject& operator=(const SVRulerObject&) = delete;

    // Draws the object into graphics in ruler coordinates; nothing here.
    virtual void Draw(SVGraphics& graphics);
    virtual SVGenericRect<int> GetRect() const { return mRect; }
    virtual void SetRect(const SVGenericRect<int>& rect) { mRect = rect; }
    // The press on the object: the dragger that takes the drag, or null. Null here.
    virtual SVRulerDragger* GetDragger(const SVMouseEvent& event);

    bool IsDragged() const { return mDragged; }
    void SetDragged(bool dragged) { mDragged = dragged; }
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

    // The ruler while it lives, else null.
    SVRuler* GetRuler() const;
    const std::shared_ptr<SVRulerHandle>& GetHandle() const { return mHandle; }

protected:
    // Asks the ruler to redraw the object's rectangle; nothing once the ruler is gone.
    void InvalidateSelf();

private:
    SVGenericRect<int> mRect;
    std::shared_ptr<SVRulerHandle> mHandle;
    bool mDragged = false;
    bool mVisible = true;
};
