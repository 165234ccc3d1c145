// The engine globals: made once per application with the memory manager, holding the default
// formats, procedures and tables that every document copies.

#include "galley/document/gal_document_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

void gal_init_globals(engine_globals* globals, memory_manager* manager)
{
    *globals = engine_globals{};
    globals->manager = manager;
    globals->doc_notify = gal_default_doc_notify;
    gal_document_internal::install_default_procs(globals);
    manager->free_memory_proc = gal_release_offscreen_text;
    gal_init_machine(globals);
    gal_with_frame(manager, nullptr, [&] {
        for (gal_measure_cache& cache : globals->caches) {
            cache.positions = gal_alloc_memory(manager, sizeof(float), 0, 16, true);
            cache.classes = gal_alloc_memory(manager, sizeof(uint16_t), 0, 0, true);
            gal_set_memory_purge(cache.positions, 224, false);
            gal_set_memory_purge(cache.classes, 224, false);
            cache.begin = -1;
        }
    });
    globals->doc_notify(globals, nullptr, 0);
}

void gal_dispose_globals(engine_globals* globals) { gal_close_machine(globals); }
