#pragma once

// A generated screenplay of 120 Letter pages (2,396 paragraphs, 132,000 characters, the screenplay
// indents) in an engine of its own, with a measurer that gives every character the same advance or
// with the real font glue and the script font, for the benchmarks of layout and drawing. Both
// measurers lay it out on the same 120 pages.
#include "BenchDocumentCheck.h"
#include "BenchFonts.h"
#include "BenchGalleyEngine.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <string>

namespace bench_screenplay {

inline constexpr float advance = 7.2f; // twelve-point fixed pitch: ten characters an inch
// Scene heading, action, character and dialogue in turn, to fill 120 pages.
inline constexpr int paragraphs = 2396;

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

// One screenplay in an engine of its own, laid out on repeating Letter pages with one-inch margins
// and a left margin of an inch and a half; with the fixed measurer, or with the engine's real font
// glue and the script font (the project's fonts loaded first). It is built paragraph by paragraph,
// each with its format, and checked before any benchmark times it.
struct screenplay : BenchGalleyEngine {
    explicit screenplay(bool real_font = false)
        : BenchGalleyEngine([real_font](engine_globals& globals) {
              if (real_font)
                  return;
              globals.default_style.procs.measure = fixed_measure;
              globals.default_style.procs.init = fixed_init;
              fixed_init(nullptr, &globals.default_style, nullptr);
          })
    {
        if (real_font)
            use_script_font();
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
        par_info formats[4];
        for (int k = 0; k < 4; ++k) {
            formats[k] = *static_cast<par_info*>(gal_get_memory_record(rec->pars, 0, false));
            formats[k].left_indent = indents[k][0];
            formats[k].right_indent = indents[k][1];
            formats[k].spacing_before = space_before[k];
        }
        std::u16string text;
        for (int i = 0; i < paragraphs; ++i) {
            text = texts[i % 4];
            text += u'\r';
            gal_append_paragraph(doc, text.data(), int64_t(text.size()), &formats[i % 4], nullptr);
        }
        // Blocks of the engine's usual size, as a script read from a file has.
        gal_normalise_blocks(rec);
        bench_check_document(doc);
    }
    int64_t pages() const
    {
        const int64_t count = gal_get_memory_size(rec->text_blocks);
        const auto* last = static_cast<const text_block*>(gal_get_memory_record(rec->text_blocks, count - 1, false));
        return last->last_segment.repeat + 1;
    }

private:
    // Style 0 in "Courier Scrivora" at 12 points, measured by the engine's own procedures.
    void use_script_font()
    {
        bench_load_project_fonts();
        const std::u16string family = u"Courier Scrivora";
        font_rec font{};
        font.font_name[0] = static_cast<char16_t>(family.size());
        std::copy(family.begin(), family.end(), font.font_name + 1);
        gal_font_init_proc(rec, &font);
        *static_cast<font_rec*>(gal_get_memory_record(rec->fonts, 0, false)) = font;
        auto* plain = static_cast<style_info*>(gal_get_memory_record(rec->styles, 0, false));
        plain->point = int64_t(12) << 16;
        plain->procs.init(rec, plain, static_cast<font_rec*>(gal_get_memory_record(rec->fonts, 0, false)));
        gal_forget_format_index(rec);
    }
};

} // namespace bench_screenplay
