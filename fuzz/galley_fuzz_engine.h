#pragma once

#include "galley/records/gal_engine.h"

// One memory manager and one set of engine globals for the whole fuzzing process, as the program
// keeps them, reading every key of the format (embedded objects and line records included).
struct galley_fuzz_engine {
    memory_manager manager;
    engine_globals globals;

    static galley_fuzz_engine& get();
};
