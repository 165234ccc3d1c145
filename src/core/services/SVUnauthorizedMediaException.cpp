#include "core/services/SVUnauthorizedMediaException.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringResourceMgr.h"

SVUnauthorizedMediaException::SVUnauthorizedMediaException()
    : SVException(sv::GetString(sv::strings::kCore[sv::strings::kCoreUnauthorizedMedia]), 0) {}
