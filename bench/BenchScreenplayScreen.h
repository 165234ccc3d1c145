#pragma once

// The generated screenplay of BenchScreenplay.h laid out and shown one Letter page high in a port
// over the null graphics of BenchNullGraphics.h, with the offset in the middle of the first long
// row of page 60.
#include "BenchNullGraphics.h"
#include "BenchScreenplay.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

namespace bench_screenplay {

inline constexpr int64_t page_step = 792; // the page area's repetitions: a Letter page of 792 points apart
inline constexpr int64_t page_60 = 59;

struct screen {
    screenplay play;
    std::shared_ptr<BenchNullGraphicsImp> graphics = std::make_shared<BenchNullGraphicsImp>();
    gal_context context{std::make_shared<SVGraphics>(graphics)};
    int64_t page_60_offset = -1;

    screen()
    {
        // Fontconfig frees its configuration only when it is shut down, once no font uses it.
        static const bool shut_down_at_exit = std::atexit([] { FcFini(); }) == 0;
        (void)shut_down_at_exit;
        gal_port port;
        gal_open_port(&play.globals, &context, 0, &port);
        gal_set_port(play.doc, &port);
        const rectangle visible{{0, 0}, {page_step, 612}};
        gal_set_area_rects(play.doc, nullptr, &visible);
        gal_build_all_lines(play.rec);
        for (int64_t b = 0; b < gal_get_memory_size(play.rec->text_blocks) && page_60_offset < 0; ++b) {
            const auto* block = static_cast<const text_block*>(gal_get_memory_record(play.rec->text_blocks, b, false));
            const auto* lines = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
            for (int64_t i = 0; i + 1 < gal_get_memory_size(block->lines); ++i)
                if (lines[i].repeat == page_60 && lines[i + 1].offset - lines[i].offset > 40) {
                    page_60_offset = block->begin + lines[i].offset + 20;
                    break;
                }
        }
    }
    ~screen()
    {
        gal_clear_port_set(play.doc);
        gal_flush_font_states();
        gal_release_font_cache();
    }
    screen(const screen&) = delete;
    screen& operator=(const screen&) = delete;
};

} // namespace bench_screenplay
