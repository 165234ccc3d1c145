#include "galley/GalleyTestEngine.h"

#include "galley/GalleyTestFonts.h"

GalleyTestMemory::GalleyTestMemory()
{
    gal_init_memory_manager(&mManager, 0);
    // The manager's first caller value leads the fault seam back to this object.
    gal_set_manager_values(&mManager, reinterpret_cast<int64_t>(this), 0);
}

GalleyTestMemory::~GalleyTestMemory() { gal_dispose_memory_manager(&mManager); }

void GalleyTestMemory::failing(int64_t from, int64_t count)
{
    mFailFrom = from;
    mFailCount = count;
    mRequests = 0;
    mManager.block_fault = fault;
}

void GalleyTestMemory::not_failing() { mManager.block_fault = nullptr; }

bool GalleyTestMemory::fault(memory_manager* manager, int64_t)
{
    auto* self = reinterpret_cast<GalleyTestMemory*>(manager->caller_value1);
    ++self->mRequests;
    return self->mRequests >= self->mFailFrom && self->mRequests < self->mFailFrom + self->mFailCount;
}

int64_t GalleyTestMemory::live_refs() const
{
    const auto* entries = static_cast<const memory_ref*>(mManager.block_table->storage);
    const int64_t size = mManager.block_table->size / int64_t(sizeof(memory_ref));
    int64_t live = 0;
    for (int64_t i = 0; i < size; ++i)
        live += entries[i] != nullptr;
    return live;
}

int64_t GalleyTestMemory::bytes_with_reserve() const
{
    return mManager.bytes_in_use + (mManager.reserve ? 0 : gal_reserve_bytes);
}

// Documents classify their fonts through fontconfig; the project's configuration is loaded first,
// as the program does, and shut down when the process ends.
GalleyTestEngine::GalleyTestEngine()
{
    GalleyTestFonts::Load();
    gal_init_globals(&mGlobals, get());
}

GalleyTestEngine::~GalleyTestEngine() { gal_dispose_globals(&mGlobals); }
