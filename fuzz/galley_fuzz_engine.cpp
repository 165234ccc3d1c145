#include "galley_fuzz_engine.h"

#include "fuzz_fontconfig_exit.h"

#include <cstdlib>

galley_fuzz_engine& galley_fuzz_engine::get()
{
    static galley_fuzz_engine* engine = [] {
        fuzz_end_fontconfig_at_exit();
        auto* made = new galley_fuzz_engine{};
        gal_init_memory_manager(&made->manager, 0);
        gal_init_globals(&made->globals, &made->manager);
        // Every key a file may hold is read: embedded objects as the program registers them, and
        // the line records, which the program does not write but a file may carry.
        gal_init_embeds(&made->globals, gal_default_embed_callback, nullptr);
        gal_set_file_handler(&made->globals, gal_key_lines, nullptr, nullptr, nullptr, nullptr);
        // Everything goes at exit, fontconfig's own configuration last, so that the leak check at
        // the end of a run sees only what the inputs left.
        std::atexit([] {
            galley_fuzz_engine& e = galley_fuzz_engine::get();
            gal_dispose_globals(&e.globals);
            gal_dispose_memory_manager(&e.manager);
        });
        return made;
    }();
    return *engine;
}
