#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"

#include <functional>
#include <memory>
#include <set>

class SVDisplayBoard;

// What an item-box popover stacks and where it points: the board the stack is built from, the
// ids of the list items to stack, the board rectangle the popover points at, and what runs once
// the popover has shown and once it has closed.
struct SVItemBoxPopoverDatasource {
    std::weak_ptr<SVDisplayBoard> mBoard;
    std::function<std::set<SVUUID>()> mGetListItemIDs;
    std::function<SVGenericRect<int>()> mGetRect;
    std::function<void()> mUpdateCursor;
};
