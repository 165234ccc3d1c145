#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/text/colors/SVColor.h"

class SVDisplayBoard;

namespace sv::plotwall {

// Item id, card kind (one byte), rectangle.
using AddItemToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVUUID&, const signed char&, const SVGenericRect<int>&>;
// Item id, colour.
using ColorToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVUUID&, const SVColor&>;

} // namespace sv::plotwall
