/*
 * Ignores the offset and answers false, so the finding stands.
 */
#include "model/spelling/SVIgnoreUncapPolicy.h"

bool SVIgnoreUncapPolicy::IsExempt(const int&) { return false; }
