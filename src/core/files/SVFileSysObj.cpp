/*
 * Gives the abstract base's virtual destructor its one out-of-line definition.
 */
#include "core/files/SVFileSysObj.h"

SVFileSysObj::~SVFileSysObj() = default;
