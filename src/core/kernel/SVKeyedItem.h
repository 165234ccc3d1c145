#pragma once

#include "core/kernel/SVUUID.h"

// An item that answers its own id: what keyed item lists hold.
class SVKeyedItem {
public:
    virtual ~SVKeyedItem() = default;
    virtual const SVUUID& GetID() const = 0;
};
