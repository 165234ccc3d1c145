/*
 * Builds an event that keeps the given code unchanged in mCode.
 */
#include "core/text/SVTextEvent.h"

SVTextEvent::SVTextEvent(int code) : mCode(code) {}
