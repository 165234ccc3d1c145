/*
 * Accepts every entry, so only a derived filter can refuse one.
 */
#include "core/services/dialogs/Filter.h"

bool Filter::Validate(const std::string&, std::int32_t, std::int32_t, const std::string&, bool) const { return true; }
