// The pieces of a run in small capitals, shared by measuring and drawing.

#include "galley/fonts/gal_case_spans.h"
#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

// Cuts a run into upper-case and other pieces, picks the style for a piece and installs that
// style's font. Measuring and drawing must use the same pieces and styles, or widths and glyphs
// would disagree.
constexpr int64_t class_upper_case = 0x100000;

} // namespace

std::vector<gal_case_span> gal_case_spans(galley_rec* doc, style_walk* walk, const style_info* style,
    const char16_t* text, int64_t length, int64_t offset, bool small_caps)
{
    // An empty run still yields one piece, of length 0.
    if (!small_caps || !style->procs.char_info || length == 0)
        return {gal_case_span{0, length, false}};
    std::vector<gal_case_span> pieces;
    for (int64_t i = 0; i < length;) {
        const bool upper = style->procs.char_info(doc, walk, text, offset, 0, length, i, class_upper_case) != 0;
        // Starting one past i gives each piece at least one character, so the loop moves on. "McD"
        // gives M, c and D, with only c lowered.
        int64_t end = i + 1;
        while (end < length &&
            (style->procs.char_info(doc, walk, text, offset, 0, length, end, class_upper_case) != 0) == upper)
            ++end;
        pieces.push_back(gal_case_span{i, end - i, !upper});
        i = end;
    }
    return pieces;
}

style_info* gal_span_style(galley_rec* doc, style_info* style, const gal_case_span& piece)
{
    // An index outside the style list falls back to the style itself.
    if (piece.lowered && style->small_caps_index >= 0 && style->small_caps_index < gal_get_memory_size(doc->styles))
        return static_cast<style_info*>(gal_get_memory_record(doc->styles, style->small_caps_index, false));
    return style;
}

void gal_install_style(galley_rec* doc, style_info* style)
{
    // A negative font index uses the first font.
    font_rec* font =
        static_cast<font_rec*>(gal_get_memory_record(doc->fonts, std::max<int64_t>(style->font_index, 0), false));
    gal_style_install_fn proc = style->procs.install ? style->procs.install : gal_style_install_proc;
    proc(doc, style, font, nullptr, 0, 0);
}
