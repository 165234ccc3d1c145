#include "galley/glue/gal_text_line.h"

#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_face.h"

#include "core/strings/SVAppendUTF8.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A stretch of text shaped as one: one font, one script, one direction.
struct piece {
    int64_t start;
    int64_t end;
    int font; // in the line's font table
    UScriptCode script;
};

// What each code point of the text is shaped with; set at the first unit of each code point.
struct code_point_info {
    int run = -1;  // the attributed run
    int font = -1; // in the line's font table
    UScriptCode script = USCRIPT_COMMON;
    bool starts = false;
};

// The fonts the characters of a line are shaped with, each object once: the runs' own and the
// ones that stand in for them. Characters refer to them by index, so that classifying a line
// copies no shared pointer per character.
class font_table {
public:
    int index_of(const std::shared_ptr<const gal_font>& font)
    {
        for (size_t i = 0; i < mFonts.size(); ++i)
            if (mFonts[i] == font)
                return static_cast<int>(i);
        mFonts.push_back(font);
        return static_cast<int>(mFonts.size() - 1);
    }
    const std::shared_ptr<const gal_font>& operator[](int index) const { return mFonts[static_cast<size_t>(index)]; }

    // The index of the font that stands in for the run's font at the character, -1 for none;
    // asked of the run's font once per character.
    int fallback(int font, char32_t c)
    {
        for (const stand_in& known : mStandIns)
            if (known.font == font && known.character == c)
                return known.other;
        const std::shared_ptr<const gal_font> other = (*this)[font]->fallback_for(c);
        const int index = other ? index_of(other) : -1;
        mStandIns.push_back(stand_in{font, c, index});
        return index;
    }

private:
    struct stand_in {
        int font;
        char32_t character;
        int other;
    };
    std::vector<std::shared_ptr<const gal_font>> mFonts;
    std::vector<stand_in> mStandIns;
};

bool is_mark(UChar32 c)
{
    // No character below the combining diacritical marks is a mark.
    return c >= 0x300 && (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

// Characters that stay with the font of the text around them whether or not it has a glyph:
// controls, joiners and variation selectors.
bool keeps_font(UChar32 c)
{
    return c < 0x20 || c == 0x7F || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

UScriptCode icu_script(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return U_FAILURE(status) ? USCRIPT_INVALID_CODE : script;
}

// The script ICU gives the code point, USCRIPT_INVALID_CODE when it fails; ASCII from a table
// made once from ICU's own answers.
UScriptCode script_of(UChar32 c)
{
    static const std::array<UScriptCode, 0x80> ascii = [] {
        std::array<UScriptCode, 0x80> scripts{};
        for (UChar32 code = 0; code < 0x80; ++code)
            scripts[static_cast<size_t>(code)] = icu_script(code);
        return scripts;
    }();
    return c >= 0 && c < 0x80 ? ascii[static_cast<size_t>(c)] : icu_script(c);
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

std::vector<code_point_info> classify(std::u16string_view text, const std::vector<gal_text_font_run>& runs,
    font_table& fonts)
{
    const auto length = static_cast<int64_t>(text.size());
    const std::vector<int> unit_run = run_of_units(length, runs);
    std::vector<int> run_font(runs.size(), -1);
    for (size_t r = 0; r < runs.size(); ++r)
        if (runs[r].font)
            run_font[r] = fonts.index_of(runs[r].font);
    std::vector<code_point_info> info(text.size());
    // Whether the font has every character of [from, to).
    auto covers = [&text](const gal_font& font, int64_t from, int64_t to) {
        for (int64_t i = from; i < to;) {
            UChar32 c;
            U16_NEXT(text.data(), i, to, c);
            if (!keeps_font(c) && !font.has_glyph(static_cast<char32_t>(c)))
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
        const int font = run_font[static_cast<size_t>(here.run)];
        const bool same_run = previous >= 0 && info[static_cast<size_t>(previous)].run == here.run;
        const bool mark = is_mark(c) && same_run;
        if (!mark)
            cluster = at;
        if (keeps_font(c) || fonts[font]->has_glyph(static_cast<char32_t>(c))) {
            here.font = font;
        } else if (mark) {
            // A mark stays with its base, unless a font that stands in for it has the whole
            // cluster: then the cluster moves there.
            here.font = info[static_cast<size_t>(previous)].font;
            const int other = fonts.fallback(font, static_cast<char32_t>(c));
            if (other >= 0 && !fonts[other]->same_font(*fonts[here.font]) && covers(*fonts[other], cluster, i))
                for (int64_t unit = cluster; unit < i; ++unit)
                    if (info[static_cast<size_t>(unit)].starts)
                        info[static_cast<size_t>(unit)].font = other;
        } else {
            const int other = fonts.fallback(font, static_cast<char32_t>(c));
            here.font = other >= 0 ? other : font;
        }
        UScriptCode script = script_of(c);
        if (script == USCRIPT_INVALID_CODE || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
            script == USCRIPT_UNKNOWN)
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
std::vector<piece> pieces_of(const std::vector<code_point_info>& info, const font_table& fonts, int64_t start,
    int64_t end)
{
    std::vector<piece> pieces;
    // Whether the font of the last piece is the same font as the font at `compared`, asked once
    // for each run of characters in one font object.
    int compared = -1;
    bool same = false;
    for (int64_t i = start; i < end; ++i) {
        const code_point_info& here = info[static_cast<size_t>(i)];
        if (!here.starts)
            continue;
        if (here.font < 0) // no font anywhere in the line
            return {};
        if (!pieces.empty()) {
            if (here.font != compared) {
                compared = here.font;
                same = fonts[pieces.back().font]->same_font(*fonts[here.font]);
            }
            if (same && pieces.back().script == here.script) {
                pieces.back().end = i + 1;
                continue;
            }
            pieces.back().end = i;
        }
        pieces.push_back(piece{i, i + 1, here.font, here.script});
        compared = -1;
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

// The shaping buffer of the thread, kept from line to line so that its storage is reused; each
// use starts from a reset buffer, as a new one would.
class shaping_buffer {
public:
    shaping_buffer() : mBuffer(hb_buffer_create()) {}
    ~shaping_buffer() { hb_buffer_destroy(mBuffer); }
    shaping_buffer(const shaping_buffer&) = delete;
    shaping_buffer& operator=(const shaping_buffer&) = delete;

    static hb_buffer_t* reset()
    {
        thread_local shaping_buffer buffer;
        hb_buffer_reset(buffer.mBuffer);
        return buffer.mBuffer;
    }

private:
    hb_buffer_t* mBuffer;
};

// Whether the shaper would give the piece glyph by glyph: a face without layout tables, text of
// the Latin or common script from left to right in ASCII, and a glyph in the face for every
// character but the controls (whose glyphs are replaced below in any case).
bool maps_glyph_by_glyph(std::u16string_view text, const piece& part, const gal_font_face& face, bool right_to_left)
{
    if (right_to_left || !face.maps_glyph_by_glyph() || (part.script != USCRIPT_LATIN && part.script != USCRIPT_COMMON))
        return false;
    for (int64_t i = part.start; i < part.end; ++i) {
        const char16_t unit = text[static_cast<size_t>(i)];
        if (unit >= 0x80 || (unit >= 0x20 && unit != 0x7F && face.glyph_for(unit) == 0))
            return false;
    }
    return true;
}

// One glyph of a piece as the shaper places it: design units, y upwards.
struct placed_glyph {
    uint32_t glyph;
    uint32_t cluster;
    int32_t x_advance;
    int32_t y_advance;
    int32_t x_offset;
    int32_t y_offset;
};

// The piece's glyph run at the pen from the shaper's glyphs; answers the pen after it.
template <typename Glyphs>
double append_run(std::u16string_view text, const piece& part, const std::shared_ptr<const gal_font>& font,
    bool right_to_left, double pen, unsigned count, Glyphs&& glyph_at, std::vector<gal_glyph_run>& runs)
{
    gal_glyph_run& run = runs.emplace_back();
    run.font = font;
    run.start = part.start;
    run.length = part.end - part.start;
    run.right_to_left = right_to_left;
    run.origin = pen;
    run.glyphs.resize(count);
    run.string_indices.resize(count);
    run.advances.resize(count);
    run.positions.resize(count);
    const double scale = font->scale();
    // The pen in design units: scaled once per glyph, never summed from rounded values.
    int64_t design_pen = 0;
    const uint32_t blank = font->face().glyph_for(' ');
    for (unsigned g = 0; g < count; ++g) {
        const placed_glyph placed = glyph_at(g);
        const char16_t unit = text[placed.cluster];
        // Control characters (breaks, tabs) take no room and show nothing; the engine places
        // what follows them itself.
        const bool control = unit < 0x20 || unit == 0x7F;
        const int32_t advance = control ? 0 : placed.x_advance;
        run.glyphs[g] = control && !font->has_glyph(unit) ? blank : placed.glyph;
        run.string_indices[g] = static_cast<int64_t>(placed.cluster);
        run.advances[g] = {advance * scale, control ? 0.0 : placed.y_advance * scale};
        run.positions[g] = {pen + (design_pen + placed.x_offset) * scale, placed.y_offset * scale};
        design_pen += advance;
    }
    return pen + design_pen * scale;
}

// The glyph run of a piece that maps glyph by glyph (see maps_glyph_by_glyph), appended at the pen
// as append_run appends the shaper's: the cmap's glyphs at their advances, no offsets; answers the
// pen after it.
double place_ascii(std::u16string_view text, const piece& part, const std::shared_ptr<const gal_font>& font,
    double pen, std::vector<gal_glyph_run>& runs)
{
    const gal_font_face& face = font->face();
    gal_glyph_run& run = runs.emplace_back();
    run.font = font;
    run.start = part.start;
    run.length = part.end - part.start;
    run.origin = pen;
    const auto count = static_cast<size_t>(run.length);
    run.glyphs.resize(count);
    run.string_indices.resize(count);
    run.advances.resize(count);
    run.positions.resize(count);
    const double scale = font->scale();
    const double zero = 0 * scale;
    int64_t design_pen = 0;
    const uint32_t blank = face.glyph_for(' ');
    for (size_t g = 0; g < count; ++g) {
        const auto index = static_cast<int64_t>(static_cast<size_t>(part.start) + g);
        const char16_t unit = text[static_cast<size_t>(index)];
        const bool control = unit < 0x20 || unit == 0x7F;
        const uint32_t glyph = face.glyph_for(unit);
        const int32_t advance = control ? 0 : face.ascii_advance(unit);
        run.glyphs[g] = control && glyph == 0 ? blank : glyph;
        run.string_indices[g] = index;
        run.advances[g] = {advance * scale, control ? 0.0 : zero};
        run.positions[g] = {pen + design_pen * scale, zero};
        design_pen += advance;
    }
    return pen + design_pen * scale;
}

// Shapes one piece and appends its glyph run at the pen; answers the pen after it.
double shape(std::u16string_view text, const piece& part, const std::shared_ptr<const gal_font>& font,
    bool right_to_left, double pen, std::vector<gal_glyph_run>& runs)
{
    const gal_font_face& face = font->face();
    // What the shaper gives such a piece, without asking it.
    if (maps_glyph_by_glyph(text, part, face, right_to_left))
        return place_ascii(text, part, font, pen, runs);
    // Ligatures other than those the script requires are off, so that every character keeps
    // a glyph of its own; clusters are characters.
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    // No language: the user's locale must not change how text measures.
    static const hb_language_t undetermined = hb_language_from_string("und", -1);
    hb_buffer_t* buffer = shaping_buffer::reset();
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    // The whole text goes in as context; only the piece is shaped.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
        static_cast<unsigned>(part.start), static_cast<int>(part.end - part.start));
    hb_buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, shaping_script(part.script));
    hb_buffer_set_language(buffer, undetermined);
    hb_shape(face.shaping_font(), buffer, features, 3);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    return append_run(text, part, font, right_to_left, pen, count,
        [glyphs, places](unsigned g) {
            return placed_glyph{glyphs[g].codepoint, glyphs[g].cluster, places[g].x_advance, places[g].y_advance,
                places[g].x_offset, places[g].y_offset};
        },
        runs);
}

// Whether the bidirectional algorithm leaves all of the text at level 0, one left-to-right run:
// no character is right to left, an Arabic number, or an embedding, override or isolate (none
// below the Hebrew block is), so that every level is the paragraph's, which is left to right.
bool left_to_right_only(std::u16string_view text)
{
    for (const char16_t unit : text) {
        if (unit < 0x590)
            continue;
        if (U16_IS_SURROGATE(unit))
            return false;
        switch (u_charDirection(unit)) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_ARABIC_NUMBER:
        case U_LEFT_TO_RIGHT_EMBEDDING:
        case U_LEFT_TO_RIGHT_OVERRIDE:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_POP_DIRECTIONAL_FORMAT:
        case U_LEFT_TO_RIGHT_ISOLATE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_FIRST_STRONG_ISOLATE:
        case U_POP_DIRECTIONAL_ISOLATE:
            return false;
        default:
            break;
        }
    }
    return true;
}

// The UTF-8 form of 16-bit text into out, with the byte offset where each unit's character starts
// (a low surrogate shares its high surrogate's offset) and the end's offset after them; an unpaired
// surrogate becomes U+FFFD.
void utf8_with_offsets(std::u16string_view text, std::string& out, std::vector<uint32_t>& offsets)
{
    offsets.resize(text.size() + 1);
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; })) {
        out.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            out[i] = static_cast<char>(text[i]);
            offsets[i] = static_cast<uint32_t>(i);
        }
        offsets[text.size()] = static_cast<uint32_t>(text.size());
        return;
    }
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        offsets[i] = static_cast<uint32_t>(out.size());
        char32_t c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            offsets[i + 1] = offsets[i];
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        sv::AppendUTF8(out, c);
    }
    offsets[text.size()] = static_cast<uint32_t>(out.size());
}

// The font of a text in ASCII that one attributed run covers whole and whose font has every
// character but the controls, null for any other: such a text is one piece, left to right, in
// that font and in the Latin script when it has a letter (ASCII's only script), else the
// common one.
std::shared_ptr<const gal_font> ascii_font(std::u16string_view text, const std::vector<gal_text_font_run>& runs)
{
    if (runs.size() != 1 || !runs[0].font)
        return nullptr;
    const auto length = static_cast<int64_t>(text.size());
    const int64_t start = std::clamp<int64_t>(runs[0].start, 0, length);
    if (start >= std::clamp<int64_t>(runs[0].start + std::max<int64_t>(runs[0].length, 0), start, length))
        return nullptr; // the run covers nothing: the text has no font
    const gal_font_face& face = runs[0].font->face();
    for (const char16_t unit : text)
        if (unit >= 0x80 || (!keeps_font(unit) && face.glyph_for(unit) == 0))
            return nullptr;
    return runs[0].font;
}

bool has_ascii_letter(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t unit) {
        return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
    });
}

// A run of the bidirectional algorithm in visual order.
struct visual_run {
    int64_t start; // logical
    int64_t length;
    bool right_to_left;
};

} // namespace

gal_text_line::gal_text_line(std::u16string_view text, const std::vector<gal_text_font_run>& runs) : mText(text)
{
    utf8_with_offsets(mText, mUtf8, mUtf8Offsets);
    const auto length = static_cast<int64_t>(mText.size());
    if (length == 0)
        return;
    if (const std::shared_ptr<const gal_font> font = ascii_font(mText, runs)) {
        const piece whole{0, length, 0, has_ascii_letter(mText) ? USCRIPT_LATIN : USCRIPT_COMMON};
        mBounds.width = shape(mText, whole, font, false, 0, mRuns);
        mBounds.ascent = std::max(mBounds.ascent, font->ascent());
        mBounds.descent = std::max(mBounds.descent, font->descent());
        mBounds.leading = std::max(mBounds.leading, font->leading());
        return;
    }
    font_table fonts;
    const std::vector<code_point_info> info = classify(mText, runs, fonts);

    // The visual runs of the bidirectional algorithm; all of it left to right when it fails.
    std::vector<visual_run> visual;
    UBiDi* bidi = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    if (!left_to_right_only(mText)) {
        bidi = ubidi_openSized(static_cast<int32_t>(length), 0, &status);
        if (bidi)
            ubidi_setPara(bidi, reinterpret_cast<const UChar*>(mText.data()), static_cast<int32_t>(length),
                UBIDI_DEFAULT_LTR, nullptr, &status);
    }
    const int32_t count = bidi && U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
    if (bidi && U_SUCCESS(status) && count > 0) {
        mRightToLeft = (ubidi_getParaLevel(bidi) & 1) != 0;
        visual.reserve(static_cast<size_t>(count));
        for (int32_t r = 0; r < count; ++r) {
            int32_t start = 0;
            int32_t size = 0;
            const UBiDiDirection direction = ubidi_getVisualRun(bidi, r, &start, &size);
            visual.push_back(visual_run{start, size, direction == UBIDI_RTL});
        }
    } else {
        visual.push_back(visual_run{0, length, false});
    }
    if (bidi)
        ubidi_close(bidi);

    double pen = 0;
    for (const visual_run& direction_run : visual) {
        std::vector<piece> pieces =
            pieces_of(info, fonts, direction_run.start, direction_run.start + direction_run.length);
        if (direction_run.right_to_left)
            std::reverse(pieces.begin(), pieces.end());
        mRuns.reserve(mRuns.size() + pieces.size());
        for (const piece& part : pieces)
            pen = shape(mText, part, fonts[part.font], direction_run.right_to_left, pen, mRuns);
    }

    mBounds.width = pen;
    for (const gal_glyph_run& run : mRuns) {
        mBounds.ascent = std::max(mBounds.ascent, run.font->ascent());
        mBounds.descent = std::max(mBounds.descent, run.font->descent());
        mBounds.leading = std::max(mBounds.leading, run.font->leading());
    }
}

double gal_text_line::offset_for_string_index(int64_t index) const
{
    for (const gal_glyph_run& run : mRuns) {
        if (index < run.start || index >= run.start + run.length)
            continue;
        // The cluster holding the index: the largest string index not above it.
        int64_t cluster = -1;
        for (int64_t value : run.string_indices)
            if (value <= index)
                cluster = std::max(cluster, value);
        double pen = run.origin;
        double edge = run.right_to_left ? run.origin : -1;
        for (size_t g = 0; g < run.glyph_count(); ++g) {
            if (run.string_indices[g] == cluster) {
                if (!run.right_to_left)
                    return pen;
                edge = pen + run.advances[g].x;
            }
            pen += run.advances[g].x;
        }
        if (run.right_to_left)
            return edge;
        return run.origin; // a run without a glyph for the index
    }
    return mRightToLeft ? 0 : mBounds.width;
}
