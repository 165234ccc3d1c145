#pragma once

#include "core/kernel/SVUUID.h"

#include <string_view>

// The identifier made from a base identifier and a name (a name-based, version 5 UUID): the same
// pair always gives the same value, different names give different ones. For identifiers a save
// writes for what keeps none of its own, so that saving again writes them again.
SVUUID SVDerivedUUID(const SVUUID& base, std::string_view name);
