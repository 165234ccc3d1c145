/*
 * Ties an object's lifetime to its ruler's object list, reaching the ruler through the shared
 * handle so that either may be destroyed first.
 */
#include "model/ruler/SVRulerObject.h"

#include "model/ruler/SVRuler.h"

SVRulerObject::SVRulerObject(SVRuler& ruler) : mHandle(ruler.GetHandle()) { ruler.AddObject(this); }

SVRulerObject::~SVRulerObject() {
    SVRuler* ruler = GetRuler();
    if (!ruler)
        return;
    if (ruler->GetClient())
        InvalidateSelf();
    // Needed even without a client, since the list holds plain pointers.
    ruler->RemoveObject(this);
}

void SVRulerObject::Draw(SVGraphics&) {}

SVRulerDragger* SVRulerObject::GetDragger(const SVMouseEvent&) { return nullptr; }

SVRuler* SVRulerObject::GetRuler() const { return mHandle && mHandle->alive ? mHandle->ruler : nullptr; }

void SVRulerObject::InvalidateSelf() {
    if (SVRuler* ruler = GetRuler())
        ruler->InvalidateRulerRect(mRect);
}
