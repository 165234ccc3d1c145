#include "galley_fuzz_engine.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

galley_fuzz_engine& galley_fuzz_engine::get()
{
    static galley_fuzz_engine* engine = [] {
        auto* made = new galley_fuzz_engine{};
        gal_init_memory_manager(&made->manager, 0);
        gal_init_globals(&made->globals, &made->manager);
        // Everything goes at exit, fontconfig's own configuration last, so that the leak check at
        // the end of a run sees only what the inputs left.
        std::atexit([] {
            galley_fuzz_engine& e = galley_fuzz_engine::get();
            gal_dispose_globals(&e.globals);
            gal_dispose_memory_manager(&e.manager);
            FcFini();
        });
        return made;
    }();
    return *engine;
}
