#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>

// A memory manager for the extent of a test, with a seam that makes storage requests fail:
// failing(from) fails every request from the from-th on (1-based), failing(from, 1) that one only.
class GalleyTestMemory {
public:
    GalleyTestMemory();
    ~GalleyTestMemory();
    GalleyTestMemory(const GalleyTestMemory&) = delete;
    GalleyTestMemory& operator=(const GalleyTestMemory&) = delete;

    memory_manager* get() { return &mManager; }
    void failing(int64_t from, int64_t count = INT32_MAX);
    void not_failing();
    int64_t requests() const { return mRequests; }

    // References registered in the block table.
    int64_t live_refs() const;
    // Bytes in use, counting a spent reserve as if it were there.
    int64_t bytes_with_reserve() const;

private:
    static bool fault(memory_manager* manager, int64_t bytes);

    memory_manager mManager;
    int64_t mFailFrom = 0;
    int64_t mFailCount = 0;
    int64_t mRequests = 0;
};

// A memory manager and engine globals for the extent of a test.
class GalleyTestEngine : public GalleyTestMemory {
public:
    GalleyTestEngine();
    ~GalleyTestEngine();

    engine_globals* globals() { return &mGlobals; }

private:
    engine_globals mGlobals;
};
