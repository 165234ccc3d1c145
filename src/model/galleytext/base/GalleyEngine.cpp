/*
 * Keeps the engine's pointers and the live count in function-local statics, which come into being
 * on first use, so static objects elsewhere may call in during their own construction.
 */
#include "model/galleytext/base/GalleyEngine.h"

#include <atomic>

namespace {

struct EngineValues {
    memory_manager* manager = nullptr;
    engine_globals* globals = nullptr;
};

EngineValues& Values()
{
    static EngineValues values;
    return values;
}

std::atomic<int>& LiveWrappers()
{
    static std::atomic<int> count{0};
    return count;
}

} // namespace

memory_manager* GalleyEngine::GetMemoryManager() { return Values().manager; }

engine_globals* GalleyEngine::GetGlobals() { return Values().globals; }

bool GalleyEngine::IsStarted() { return Values().manager && Values().globals; }

void GalleyEngine::Set(memory_manager* manager, engine_globals* globals)
{
    Values() = EngineValues{manager, globals};
}

int GalleyEngine::GetLiveWrapperCount() { return LiveWrappers().load(std::memory_order_acquire); }

void GalleyEngine::RaiseLiveWrapperCount() { LiveWrappers().fetch_add(1, std::memory_order_acq_rel); }

void GalleyEngine::LowerLiveWrapperCount()
{
    int count = LiveWrappers().load(std::memory_order_acquire);
    // A failed exchange reloads count, so the test against 0 is repeated on the fresh value; a
    // plain subtraction could pass 0 when two threads lower a count of 1.
    while (count > 0 && !LiveWrappers().compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) {
    }
}
