/*
 * Resolves the held handle, giving null once it is released or dead.
 */
#include "model/ruler/SVRulerDragger.h"

#include "model/ruler/SVRulerObject.h"

SVRuler* SVRulerDragger::LiveRuler() const { return mHandle && mHandle->alive ? mHandle->ruler : nullptr; }
