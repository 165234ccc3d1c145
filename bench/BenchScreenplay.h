#pragma once

// A generated screenplay of 120 Letter pages (3,356 paragraphs, 185,000 characters, the
// screenplay indents) in an engine of its own, with a measurer that gives every character the same
// advance, for the benchmarks of layout and drawing.
#include "BenchGalleyEngine.h"
#include "galley/records/gal_engine.h"

#include <string>
#include <utility>
#include <vector>

namespace bench_screenplay {

inline constexpr float advance = 7.2f; // twelve-point fixed pitch: ten characters an inch
// Scene heading, action, character and dialogue in turn, to fill 120 pages.
inline constexpr int paragraphs = 3356;

inline int64_t fixed_measure(galley_rec* doc, style_walk*, const char16_t* text, int64_t length, int64_t, float* positions,
    uint16_t* types, int64_t, int64_t, int64_t, int64_t)
{
    const float start = positions[0];
    for (int64_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (types)
            types[i] = c == u' ' ? 1 : c == doc->globals->controls.cr_char ? 320 : c < 0x20 ? 64 : 0;
        positions[i + 1] = start + advance * float(i + 1);
    }
    return int64_t(advance * float(length));
}

inline void fixed_init(galley_rec*, style_info* style, font_rec*)
{
    style->ascent = 9;
    style->descent = 2;
    style->leading = 1;
}

inline int64_t keep_index(gal_format_change* change, style_run*) { return reinterpret_cast<intptr_t>(change->list_base); }

// One screenplay in an engine of its own, laid out on repeating Letter pages with one-inch margins
// and a left margin of an inch and a half.
struct screenplay : BenchGalleyEngine {
    screenplay()
        : BenchGalleyEngine([](engine_globals& globals) {
              globals.default_style.procs.measure = fixed_measure;
              globals.default_style.procs.init = fixed_init;
              fixed_init(nullptr, &globals.default_style, nullptr);
          })
    {
        const rectangle page{{72, 108}, {720, 540}};
        gal_set_shape(rec->page_area, &page);
        gal_refresh_doc_sides(rec);
        rec->doc_info.info_flags |= gal_info_repeat_down | gal_info_keep_last_page;
        rec->doc_info.page_gap_v = 144;

        // Scene heading, action, character, dialogue.
        const char16_t* texts[4] = {u"INT. KITCHEN - NIGHT",
            u"Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea and an "
            u"unopened letter.",
            u"MARGARET",
            u"I told him not to come back here. Not after what he did to the garden, not ever."};
        const int64_t indents[4][2] = {{0, 0}, {0, 0}, {158, 0}, {72, 108}};
        // A blank line before headings, action and character names.
        const int64_t space_before[4] = {24, 12, 12, 0};
        int64_t formats[4];
        for (int k = 0; k < 4; ++k) {
            par_info par = *static_cast<par_info*>(gal_get_memory_record(rec->pars, 0, false));
            par.par_used_ctr = 0;
            par.left_indent = indents[k][0];
            par.right_indent = indents[k][1];
            par.spacing_before = space_before[k];
            formats[k] = gal_find_or_add_par(rec, rec, 0, &par);
        }
        std::u16string text;
        std::vector<std::pair<int64_t, int>> pars;
        for (int i = 0; i < paragraphs; ++i) {
            pars.emplace_back(int64_t(text.size()), i % 4);
            text += texts[i % 4];
            text += u'\r';
        }
        gal_insert_raw(rec, text.data(), int64_t(text.size()), 0, nullptr, 0);
        // Blocks of the engine's usual size, as a script read from a file has.
        gal_normalise_blocks(rec);
        for (size_t i = 0; i < pars.size(); ++i) {
            const int64_t index = formats[pars[i].second];
            if (index == 0)
                continue;
            const int64_t end = i + 1 < pars.size() ? pars[i + 1].first : rec->text_size;
            gal_format_change change{};
            change.doc = rec;
            change.par_value = static_cast<par_info*>(gal_get_memory_record(rec->pars, index, false));
            change.list_base = reinterpret_cast<void*>(intptr_t(index));
            gal_change_runs(rec->par_runs, &change, keep_index, pars[i].first, end);
            gal_tidy_change(rec, &change);
        }
    }
    int64_t pages() const
    {
        const int64_t count = gal_get_memory_size(rec->text_blocks);
        const auto* last = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, count - 1, false));
        return last->last_segment.repeat + 1;
    }
};

} // namespace bench_screenplay
