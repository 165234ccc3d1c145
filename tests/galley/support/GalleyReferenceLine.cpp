#include "galley/support/GalleyReferenceLine.h"

#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_face.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A stretch of text shaped as one: one font, one script, one direction.
struct piece {
    int64_t start;
    int64_t end;
    std::shared_ptr<const gal_font> font;
    UScriptCode script;
};

// What each code point of the text is shaped with; set at the first unit of each code point.
struct code_point_info {
    int run = -1;  // the attributed run
    std::shared_ptr<const gal_font> font;
    UScriptCode script = USCRIPT_COMMON;
    bool starts = false;
};

// The face's own cmap, asked every time.
uint32_t nominal_glyph(const gal_font& font, char32_t c)
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font.face().shaping_font(), c, &glyph) ? glyph : 0;
}

bool has_glyph(const gal_font& font, char32_t c) { return nominal_glyph(font, c) != 0; }

bool is_mark(UChar32 c)
{
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

// Characters that stay with the font of the text around them whether or not it has a glyph:
// controls, joiners and variation selectors.
bool keeps_font(UChar32 c)
{
    return c < 0x20 || c == 0x7F || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// The attributed run of each unit: later runs over earlier ones, gaps from the run before.
std::vector<int> run_of_units(int64_t length, const std::vector<gal_text_font_run>& runs)
{
    std::vector<int> unit_run(static_cast<size_t>(length), -1);
    for (size_t r = 0; r < runs.size(); ++r) {
        if (!runs[r].font)
            continue;
        const int64_t start = std::clamp<int64_t>(runs[r].start, 0, length);
        const int64_t end = std::clamp<int64_t>(runs[r].start + std::max<int64_t>(runs[r].length, 0), start, length);
        std::fill(unit_run.begin() + start, unit_run.begin() + end, static_cast<int>(r));
    }
    int last = -1;
    for (int& run : unit_run)
        run = run < 0 ? last : (last = run);
    const auto first = std::find_if(unit_run.begin(), unit_run.end(), [](int run) { return run >= 0; });
    if (first != unit_run.end())
        std::fill(unit_run.begin(), first, *first);
    return unit_run;
}

std::vector<code_point_info> classify(std::u16string_view text, const std::vector<gal_text_font_run>& runs)
{
    const auto length = static_cast<int64_t>(text.size());
    const std::vector<int> unit_run = run_of_units(length, runs);
    std::vector<code_point_info> info(text.size());
    std::map<std::pair<const gal_font*, char32_t>, std::shared_ptr<const gal_font>> fallbacks;
    auto fallback = [&fallbacks](const std::shared_ptr<const gal_font>& font, UChar32 c) {
        auto key = std::make_pair(font.get(), static_cast<char32_t>(c));
        auto found = fallbacks.find(key);
        if (found == fallbacks.end())
            found = fallbacks.emplace(key, font->fallback_for(static_cast<char32_t>(c))).first;
        return found->second;
    };
    // Whether the font has every character of [from, to).
    auto covers = [&text](const gal_font& font, int64_t from, int64_t to) {
        for (int64_t i = from; i < to;) {
            UChar32 c;
            U16_NEXT(text.data(), i, to, c);
            if (!keeps_font(c) && !has_glyph(font, static_cast<char32_t>(c)))
                return false;
        }
        return true;
    };
    UScriptCode last_script = USCRIPT_COMMON;
    int64_t previous = -1;
    int64_t cluster = 0; // where the base of the current cluster starts
    for (int64_t i = 0; i < length;) {
        const int64_t at = i;
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        if (U_IS_SURROGATE(c))
            c = 0xFFFD;
        code_point_info& here = info[static_cast<size_t>(at)];
        here.starts = true;
        here.run = unit_run[static_cast<size_t>(at)];
        if (here.run < 0)
            continue;
        const std::shared_ptr<const gal_font>& font = runs[static_cast<size_t>(here.run)].font;
        const bool same_run = previous >= 0 && info[static_cast<size_t>(previous)].run == here.run;
        const bool mark = is_mark(c) && same_run;
        if (!mark)
            cluster = at;
        if (keeps_font(c) || has_glyph(*font, static_cast<char32_t>(c))) {
            here.font = font;
        } else if (mark) {
            // A mark stays with its base, unless a font that stands in for it has the whole
            // cluster: then the cluster moves there.
            here.font = info[static_cast<size_t>(previous)].font;
            const std::shared_ptr<const gal_font> other = fallback(font, c);
            if (other && !other->same_font(*here.font) && covers(*other, cluster, i))
                for (int64_t unit = cluster; unit < i; ++unit)
                    if (info[static_cast<size_t>(unit)].starts)
                        info[static_cast<size_t>(unit)].font = other;
        } else {
            const std::shared_ptr<const gal_font> other = fallback(font, c);
            here.font = other ? other : font;
        }
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(c, &status);
        if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN)
            script = last_script;
        here.script = last_script = script;
        previous = at;
    }
    // Common characters before the first of a script take that script.
    UScriptCode next_script = USCRIPT_COMMON;
    for (auto it = info.rbegin(); it != info.rend(); ++it)
        if (it->starts) {
            if (it->script == USCRIPT_COMMON)
                it->script = next_script;
            else
                next_script = it->script;
        }
    return info;
}

// The pieces of the characters [start, end) in logical order.
std::vector<piece> pieces_of(const std::vector<code_point_info>& info, int64_t start, int64_t end)
{
    std::vector<piece> pieces;
    for (int64_t i = start; i < end; ++i) {
        const code_point_info& here = info[static_cast<size_t>(i)];
        if (!here.starts)
            continue;
        if (!here.font) // no font anywhere in the line
            return {};
        if (!pieces.empty() && pieces.back().font->same_font(*here.font) && pieces.back().script == here.script) {
            pieces.back().end = i + 1;
            continue;
        }
        if (!pieces.empty())
            pieces.back().end = i;
        pieces.push_back(piece{i, i + 1, here.font, here.script});
    }
    if (!pieces.empty())
        pieces.back().end = end;
    return pieces;
}

hb_script_t shaping_script(UScriptCode script)
{
    const char* name = uscript_getShortName(script);
    return name ? hb_script_from_string(name, -1) : HB_SCRIPT_COMMON;
}

// Shapes one piece and appends its glyph run at the pen; answers the pen after it.
double shape(std::u16string_view text, const piece& part, bool right_to_left, double pen,
    std::vector<gal_glyph_run>& runs)
{
    // Ligatures other than those the script requires are off, so that every character keeps
    // a glyph of its own; clusters are characters.
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    // The whole text goes in as context; only the piece is shaped.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
        static_cast<unsigned>(part.start), static_cast<int>(part.end - part.start));
    hb_buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, shaping_script(part.script));
    // No language: the user's locale must not change how text measures.
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_shape(part.font->face().shaping_font(), buffer, features, 3);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    gal_glyph_run run;
    run.font = part.font;
    run.start = part.start;
    run.length = part.end - part.start;
    run.right_to_left = right_to_left;
    run.origin = pen;
    const double scale = part.font->scale();
    // The pen in design units: scaled once per glyph, never summed from rounded values.
    int64_t design_pen = 0;
    const uint32_t blank = nominal_glyph(*part.font, ' ');
    for (unsigned g = 0; g < count; ++g) {
        const char16_t unit = text[glyphs[g].cluster];
        // Control characters (breaks, tabs) take no room and show nothing; the engine places
        // what follows them itself.
        const bool control = unit < 0x20 || unit == 0x7F;
        const int32_t advance = control ? 0 : places[g].x_advance;
        run.glyphs.push_back(control && !has_glyph(*part.font, unit) ? blank : glyphs[g].codepoint);
        run.string_indices.push_back(static_cast<int64_t>(glyphs[g].cluster));
        run.advances.push_back({advance * scale, control ? 0.0 : places[g].y_advance * scale});
        run.positions.push_back({pen + (design_pen + places[g].x_offset) * scale, places[g].y_offset * scale});
        design_pen += advance;
    }
    hb_buffer_destroy(buffer);
    runs.push_back(std::move(run));
    return pen + design_pen * scale;
}

} // namespace

GalleyReferenceLine::GalleyReferenceLine(std::u16string_view text, const std::vector<gal_text_font_run>& runs)
{
    const std::u16string mText(text);
    const auto length = static_cast<int64_t>(mText.size());
    if (length == 0)
        return;
    const std::vector<code_point_info> info = classify(mText, runs);

    // The visual runs of the bidirectional algorithm; all of it left to right when it fails.
    std::vector<std::pair<int64_t, int64_t>> visual; // {logical start, length}, in visual order
    std::vector<bool> visual_rtl;
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(length), 0, &status);
    if (bidi)
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(mText.data()), static_cast<int32_t>(length),
            UBIDI_DEFAULT_LTR, nullptr, &status);
    const int32_t count = bidi && U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
    if (bidi && U_SUCCESS(status) && count > 0) {
        right_to_left = (ubidi_getParaLevel(bidi) & 1) != 0;
        for (int32_t r = 0; r < count; ++r) {
            int32_t start = 0;
            int32_t size = 0;
            const UBiDiDirection direction = ubidi_getVisualRun(bidi, r, &start, &size);
            visual.emplace_back(start, size);
            visual_rtl.push_back(direction == UBIDI_RTL);
        }
    } else {
        visual.emplace_back(0, length);
        visual_rtl.push_back(false);
    }
    if (bidi)
        ubidi_close(bidi);

    double pen = 0;
    for (size_t r = 0; r < visual.size(); ++r) {
        std::vector<piece> pieces = pieces_of(info, visual[r].first, visual[r].first + visual[r].second);
        if (visual_rtl[r])
            std::reverse(pieces.begin(), pieces.end());
        for (const piece& part : pieces)
            pen = shape(mText, part, visual_rtl[r], pen, glyph_runs);
    }

    bounds.width = pen;
    for (const gal_glyph_run& run : glyph_runs) {
        bounds.ascent = std::max(bounds.ascent, run.font->ascent());
        bounds.descent = std::max(bounds.descent, run.font->descent());
        bounds.leading = std::max(bounds.leading, run.font->leading());
    }
}

