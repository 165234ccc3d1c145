#include "core/services/events/SVMouseListener.h"

bool SVMouseListener::MouseDown(const SVMouseEvent&) { return false; }

void SVMouseListener::MouseDragged(const SVMouseEvent&) {}

void SVMouseListener::MouseUp(const SVMouseEvent&) {}

void SVMouseListener::MouseMoved(const SVMouseEvent&) {}

void SVMouseListener::MouseEntered(const SVMouseEvent&) {}

void SVMouseListener::MouseExited(const SVMouseEvent&) {}

void SVMouseListener::ScrollWheel(const SVMouseEvent&) {}

void SVMouseListener::MouseCancelled() {}
