/*
 * Finds, makes and clears named worker pools in a registry shared by the whole process.
 * GetDispatchPool hands out a plain pointer that the registry keeps owning, and callers push
 * through it without the registry's mutex.
 */
#include "core/services/loop/DispatchPool.h"

namespace sv::async {

DispatchPoolRegistry& GetDispatchPoolRegistry() {
    static DispatchPoolRegistry registry;
    return registry;
}

DispatchPoolBase* GetDispatchPool(const std::string& name) {
    DispatchPoolRegistry& registry = GetDispatchPoolRegistry();
    // Held from the search to the insertion, so two threads asking for the same new name get one
    // pool.
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (const auto found = registry.pools.find(name); found != registry.pools.end())
        return found->second.get();
    auto pool = std::make_unique<DispatchPool<kDispatchPoolWorkers>>(name);
    pool->Start();
    return registry.pools.emplace(name, std::move(pool)).first->second.get();
}

void ClearDispatchPool(const std::string& name) {
    DispatchPoolRegistry& registry = GetDispatchPoolRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (const auto found = registry.pools.find(name); found != registry.pools.end())
        found->second->Clear();
}

} // namespace sv::async
