#pragma once

#include "galley/records/gal_engine.h"

#include <new>

// Runs the work of a format procedure called by the engine: a failure to allocate is raised to
// the engine's innermost error frame as its out-of-memory code, as the engine's own code does.
template <class Work>
void RunFormatProc(galley_rec* doc, Work&& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        gal_raise_error(doc->globals->manager, gal_err_out_of_memory, nullptr);
    }
}
