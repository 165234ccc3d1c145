/*
 * Makes the core's empty pool, owned by the caller.
 */
#include "core/kernel/SVAutoreleasePool.h"

std::unique_ptr<SVAutoreleasePool> SVAutoreleasePoolFactory::CreatePool() {
    return std::make_unique<SVAutoreleasePool>();
}
