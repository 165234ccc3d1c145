#pragma once

#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"

// The engine shut down after a model benchmark's texts are gone: its font states and caches
// emptied first, so that nothing of one fixture is left for the next.
inline void ShutDownBenchEngine()
{
    gal_flush_font_states();
    gal_flush_line_cache();
    gal_release_font_cache();
    GalleyEngineShutDown();
}
