#pragma once

#include "galley/records/gal_engine.h"

// The text engine's two process-wide values: the memory manager and the engine globals that
// every document is made from. Engine start-up makes them and hands them over with Set; shut-down
// releases them and sets both back to null. Until then, and after, both getters answer null.
//
// Every engine document owner (a wrapper) counts itself as live from its construction to its
// destruction, so that shut-down can check that no document outlives the memory that holds it.
// The values are read and set on the main thread; the count may be read from anywhere.
class GalleyEngine {
public:
    GalleyEngine() = delete;

    static memory_manager* GetMemoryManager();
    static engine_globals* GetGlobals();
    // True while both values are set.
    static bool IsStarted();
    // Both values at once: a half-set engine is never visible. Set(nullptr, nullptr) clears them.
    static void Set(memory_manager* manager, engine_globals* globals);

    static int GetLiveWrapperCount();
    static void RaiseLiveWrapperCount();
    // Never below 0.
    static void LowerLiveWrapperCount();

    // A member that counts its owner as a live wrapper for its lifetime (copies count too).
    class LiveWrapper {
    public:
        LiveWrapper() { RaiseLiveWrapperCount(); }
        LiveWrapper(const LiveWrapper&) { RaiseLiveWrapperCount(); }
        LiveWrapper& operator=(const LiveWrapper&) = default;
        ~LiveWrapper() { LowerLiveWrapperCount(); }
    };
};
