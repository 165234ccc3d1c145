/*
 * Gives the two non-pure members bodies that ignore their arguments, making overrides optional.
 */
#include "model/tags/SVTagScript.h"

std::uint16_t SVTagScript::GetColumnTagNumber(int, int, const SVGenericRange<int>&)
{
    return 0;
}

void SVTagScript::SetColumnTagNumber(int, int, const SVGenericRange<int>&, std::uint16_t) {}
