#pragma once

#include "galley/records/gal_engine.h"

// A memory manager, engine globals and one document, held locked, for the extent of a benchmark.
struct BenchGalleyEngine {
    memory_manager manager;
    engine_globals globals;
    memory_ref doc;
    galley_rec* rec;

    BenchGalleyEngine() : BenchGalleyEngine([](engine_globals&) {}) {}
    // Runs setup on the globals before the document is made from them.
    template <class Setup>
    explicit BenchGalleyEngine(Setup&& setup)
    {
        gal_init_memory_manager(&manager, 0);
        gal_init_globals(&globals, &manager);
        setup(globals);
        doc = gal_new_default(&globals);
        rec = static_cast<galley_rec*>(gal_lock_memory(doc));
    }
    ~BenchGalleyEngine()
    {
        gal_unlock_memory(doc);
        gal_dispose(doc);
        gal_dispose_globals(&globals);
        gal_dispose_memory_manager(&manager);
    }
    BenchGalleyEngine(const BenchGalleyEngine&) = delete;
    BenchGalleyEngine& operator=(const BenchGalleyEngine&) = delete;
};
