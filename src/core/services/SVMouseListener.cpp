#include "core/services/SVMouseListener.h"

bool SVMouseListener::MouseDown(const SVMouseEvent&) { return false; }

void SVMouseListener::MouseDragged(const SVMouseEvent&) {}

void SVMouseListener::MouseUp(const SVMouseEvent&) {}
