/*
 * Keeps the given set of change kinds unaltered for listeners.
 */
#include "core/text/interface/SVTextEvent.h"

SVTextEvent::SVTextEvent(int code) : mCode(code) {}
