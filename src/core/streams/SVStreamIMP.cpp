#include "core/streams/SVStreamIMP.h"

SVStreamIMP::~SVStreamIMP() = default;
