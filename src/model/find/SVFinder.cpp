#include "model/find/SVFinder.h"

void SVFinder::GoTo(const std::string&, SVTextDisplay*) {}

void SVFinder::Reset() {}
