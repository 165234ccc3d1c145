/*
 * Fetches the message from the string resources while the exception is being constructed.
 */
#include "core/services/app/SVUnauthorizedMediaException.h"

#include "core/resources/SVStringResourceMgr.h"
#include "core/strings/SVStringID.h"

SVUnauthorizedMediaException::SVUnauthorizedMediaException()
    : SVException(sv::GetString(sv::strings::kCore[sv::strings::kCoreUnauthorizedMedia]), 0) {}
