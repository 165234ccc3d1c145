// Text queries over the characters and their classes: word and control-delimited bounds,
// paragraph bounds, the search for text of a format, and character classes at offsets.

#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace gal_text_internal;

namespace {

// These masks are tested against class bits, and some also form the rule argument of
// gal_word_bounds. There, bit 0 is a request to take in trailing blanks, not a class that ends a
// word.
constexpr int64_t blank = 0x1;
constexpr int64_t word_break = 0x4;
constexpr int64_t stays_with_word = 0x20;
constexpr int64_t control = 0x40;
constexpr int64_t soft_paragraphs = 0x100;
constexpr int64_t continuation = 0x3000;
constexpr int64_t first_unit = 0x800;
// Covers bits 0x100 and 0x40, so a rule of control alone already takes its ending character into
// the range.
constexpr int64_t includes_ending_character = 0x140;

// The characters of the block holding an offset, with the block's begin and length.
struct block_chars {
    // Points into the block's own text rather than a copy, and chars_at takes no lock for it, so
    // fetch it again after anything that resizes or releases the block's text.
    const char16_t* text;
    int64_t begin;
    int64_t length;
};

// An offset at the end of the text gives the last block, so offset - begin can equal length.
// Callers must check that index before reading a character with it.
block_chars chars_at(galley_rec* doc, int64_t offset)
{
    text_block* block = block_at(doc, block_index_at(doc, offset));
    return {block_text(doc, block), block->begin, block_length(block)};
}

int64_t class_in(galley_rec* doc, style_walk* walk, const block_chars& chars, int64_t index, int64_t mask)
{
    return gal_walk_char_class(doc, walk, chars.text, chars.begin, chars.length, index, mask);
}

// One character at an offset: 1 + the char_bytes of the format there.
int64_t character_width(style_walk* walk, int64_t offset)
{
    gal_walk_to(walk, offset);
    // A negative char_bytes counts as 0, so the width is at least 1; a char_bytes of 1 gives 2
    // units.
    return 1 + std::max<int64_t>(walk->style->char_bytes, 0);
}

// Each step looks the block up again through char_class_at, so the move can cross from one block
// into the next. It stops at the text size at the latest.
int64_t past_continuation(galley_rec* doc, style_walk* walk, int64_t offset)
{
    while (offset < doc->text_size && (char_class_at(doc, walk, offset, continuation) & continuation))
        ++offset;
    return offset;
}

// The index of the last `unit` in text[0, count), or -1: four units at a time while none of
// them is it (a lane of the word equal to the unit's is zero after the exclusive or).
int64_t last_unit_before(const char16_t* text, int64_t count, char16_t unit)
{
    constexpr uint64_t lanes = 0x0001000100010001ull;
    constexpr uint64_t highs = 0x8000800080008000ull;
    // The multiplication copies the unit into all four 16-bit lanes: 0x000D becomes
    // 0x000D000D000D000D.
    const uint64_t pattern = lanes * unit;
    int64_t at = count;
    while (at > 0) {
        if (at >= 4) {
            uint64_t word = 0;
            // The copy allows an 8-byte read from an address that is only aligned for 16-bit
            // units.
            std::memcpy(&word, text + at - 4, sizeof(word));
            const uint64_t differ = word ^ pattern;
            // Subtracting 1 from a zero lane borrows and sets its high bit, while ~differ drops
            // lanes whose high bit was set already. The result is zero exactly when no lane
            // matches. A borrow can also flag a lane above a matching one, which is harmless
            // because the single step below compares the unit itself.
            if (((differ - lanes) & ~differ & highs) == 0) {
                at -= 4;
                continue;
            }
        }
        if (text[--at] == unit)
            return at;
    }
    return -1;
}

// The offset after the nearest paragraph end before `offset`, or 0.
int64_t paragraph_start(galley_rec* doc, int64_t offset)
{
    const char16_t cr = doc->globals->controls.cr_char;
    // The character before the offset decides, so the search begins in the block of offset - 1.
    // With a block ending at 10 and offset 10, it begins in that block and not in the one starting
    // at 10.
    for (int64_t index = block_index_at(doc, std::max<int64_t>(offset - 1, 0)); index >= 0; --index) {
        text_block* block = block_at(doc, index);
        const char16_t* text = block_text(doc, block);
        // Only a paragraph character can end a paragraph: the search goes from one to the next.
        int64_t count = std::min(offset, block->end) - block->begin;
        while (count > 0) {
            const int64_t at = last_unit_before(text, count, cr);
            if (at < 0)
                break;
            if (ends_paragraph(doc, text, at, block->begin + at))
                return block->begin + at + 1;
            // This paragraph character belongs to a format with soft paragraphs and ends nothing,
            // so the search goes on with the characters before it.
            count = at;
        }
    }
    return 0;
}

// The offset after the first paragraph end at or after `offset`, or the text size.
int64_t paragraph_end(galley_rec* doc, int64_t offset)
{
    const char16_t cr = doc->globals->controls.cr_char;
    for (int64_t index = block_index_at(doc, offset); index < block_count(doc); ++index) {
        text_block* block = block_at(doc, index);
        const char16_t* text = block_text(doc, block);
        // Only a paragraph character can end a paragraph: the search goes from one to the next.
        const int64_t count = block->end - block->begin;
        // The character at the offset counts too: in a text of a, b, paragraph end, c, offset 2
        // gives 3. An offset equal to the text size leaves nothing to scan, and the text size is
        // the answer.
        for (int64_t at = std::max(offset, block->begin) - block->begin; at < count; ++at) {
            at = first_unit_from(text, at, count, cr);
            if (at < 0)
                break;
            if (ends_paragraph(doc, text, at, block->begin + at))
                return block->begin + at + 1;
        }
    }
    return doc->text_size;
}

} // namespace

namespace gal_text_internal {

bool ends_paragraph(galley_rec* doc, const char16_t* text, int64_t index, int64_t offset)
{
    // The character is compared first, so the run and style lookups are made only for paragraph
    // characters.
    if (text[index] != doc->globals->controls.cr_char)
        return false;
    int64_t style = gal_find_run(doc->style_runs, offset, nullptr)->index;
    // A run may carry an index beyond the style list; style 0 then stands in, as it does when
    // block text is widened or formats are searched.
    if (style >= gal_get_memory_size(doc->styles))
        style = 0;
    const auto* format = static_cast<const style_info*>(gal_get_memory_record(doc->styles, style, false));
    return !(format->class_bits & soft_paragraphs);
}

int64_t first_unit_from(const char16_t* text, int64_t from, int64_t count, char16_t unit)
{
    constexpr uint64_t lanes = 0x0001000100010001ull;
    constexpr uint64_t highs = 0x8000800080008000ull;
    const uint64_t pattern = lanes * unit;
    int64_t at = from;
    while (at < count) {
        // Four units are read only when that many remain before count, so the read never passes
        // the end. With the unit at 6 of 10, the word at 0 is skipped and units 4 and 5 are
        // stepped over singly before 6 is returned.
        if (count - at >= 4) {
            uint64_t word = 0;
            std::memcpy(&word, text + at, sizeof(word));
            const uint64_t differ = word ^ pattern;
            if (((differ - lanes) & ~differ & highs) == 0) {
                at += 4;
                continue;
            }
        }
        if (text[at] == unit)
            return at;
        ++at;
    }
    return -1;
}

int64_t char_class_at(galley_rec* doc, style_walk* walk, int64_t offset, int64_t mask)
{
    // Without this check, an offset past the end would be looked up in the last block with an
    // index outside its characters.
    if (offset < 0 || offset >= doc->text_size)
        return 0;
    const block_chars chars = chars_at(doc, offset);
    return class_in(doc, walk, chars, offset - chars.begin, mask);
}

int64_t par_bounds(galley_rec* doc, int64_t* pair)
{
    // pair[0] carries the offset in; the default routine then overwrites both entries with the
    // paragraph's start and end.
    return doc->hooks.par_bounds ? doc->hooks.par_bounds(doc, pair) : gal_default_par_bounds(doc, pair);
}

bool starts_paragraph(galley_rec* doc, int64_t offset)
{
    int64_t pair[2] = {offset, offset};
    return par_bounds(doc, pair) != 0;
}

void default_paragraph_starts(galley_rec* doc, std::vector<int64_t>& starts)
{
    // Earlier contents are dropped, and an empty text still has one paragraph starting at 0.
    starts.assign(1, 0);
    const char16_t cr = doc->globals->controls.cr_char;
    for (int64_t index = 0; index < block_count(doc); ++index) {
        text_block* block = block_at(doc, index);
        const char16_t* text = block_text(doc, block);
        const int64_t length = block_length(block);
        for (int64_t at = 0; at < length; ++at) {
            // A paragraph end that is the last character of the text adds no start: a, paragraph
            // end gives only 0, while a, paragraph end, b gives 0 and 2.
            if (text[at] == cr && block->begin + at + 1 < doc->text_size && ends_paragraph(doc, text, at, block->begin + at))
                starts.push_back(block->begin + at + 1);
        }
    }
}

} // namespace gal_text_internal

int64_t gal_default_par_bounds(galley_rec* doc, int64_t* pair)
{
    // A null pair asks only whether the caret, the offset in the first selection record, stands at
    // a paragraph start. The character before the caret settles that without a search for the
    // bounds.
    if (!pair) {
        const int64_t caret = static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false))->offset;
        if (caret <= 0)
            return 1;
        if (caret > doc->text_size)
            return 0;
        const block_chars chars = chars_at(doc, caret - 1);
        return ends_paragraph(doc, chars.text, caret - 1 - chars.begin, caret - 1) ? 1 : 0;
    }
    if (pair[0] < 0) {
        pair[0] = 0;
        pair[1] = 0;
        return 0;
    }
    // Offsets beyond the text are treated as its end, and the answer compares this limited offset.
    // In a text of 5 characters with a paragraph end at 2, offset 3 gives 3 to 5 and answers 1;
    // offset 4 gives the same bounds and answers 0.
    const int64_t offset = std::min(pair[0], doc->text_size);
    pair[0] = paragraph_start(doc, offset);
    pair[1] = paragraph_end(doc, offset);
    return offset == pair[0] ? 1 : 0;
}

// Scans both ways from the offset for a character whose class is in the rule, within the block
// holding the offset, whose edges are the bounds when none is found. Empty text gives 0 and 0. The
// parameter left matters only when the range comes out empty.
void gal_word_bounds(galley_rec* doc, int64_t offset, int64_t rule, int64_t* start_out, int64_t* end_out, bool left)
{
    int64_t start = 0;
    int64_t end = 0;
    if (doc->text_size > 0) {
        walk_scope walk(doc, offset, false);
        const int64_t mask = rule & ~int64_t(1);
        const bool word_rule = (mask & word_break) != 0;
        const int64_t cell = walk->style->char_bytes;
        if (word_rule && cell > 0 && offset < doc->text_size) {
            // Multi-unit text: the character cell holding the offset.
            const int64_t run_start = walk->style_run_at->offset;
            // Cells are counted from the start of the style run, not of the text. With a run at 10
            // and a cell of 1, offset 13 gives 10 + 3 / 2 * 2 = 12, and the end is 14.
            start = run_start + (offset - run_start) / (cell + 1) * (cell + 1);
            end = start + cell + 1;
        } else {
            const block_chars chars = chars_at(doc, offset);
            const int64_t at = offset - chars.begin;
            // A continuation unit never ends a word, even when it carries a class of the rule, as
            // that would cut through a character.
            const auto ends_word = [&](int64_t cls) { return !(cls & continuation) && (cls & mask); };
            start = chars.begin;
            for (int64_t i = at - 1; i >= 0; --i) {
                const int64_t cls = class_in(doc, walk.get(), chars, i, mask | continuation);
                // The style is read after class_in has classified character i. Under the word
                // rule, a neighbouring multi-unit format is a boundary whatever the character's
                // class.
                if (ends_word(cls) || (word_rule && walk->style->char_bytes != 0)) {
                    start = chars.begin + i + 1;
                    break;
                }
            }
            end = chars.begin + chars.length;
            for (int64_t i = at; i < chars.length; ++i) {
                const int64_t cls = class_in(doc, walk.get(), chars, i, mask | continuation | stays_with_word);
                if (word_rule && walk->style->char_bytes != 0) {
                    end = chars.begin + i;
                    break;
                }
                if (ends_word(cls)) {
                    // Under the word rule, only a character marked stays_with_word is kept, such
                    // as one that breaks after itself; under the control rule, the ending
                    // character is always kept.
                    const bool included = (rule & includes_ending_character) || (word_rule && (cls & stays_with_word));
                    end = chars.begin + i + (included ? 1 : 0);
                    break;
                }
            }
            if (rule & 1) {
                while (end < chars.begin + chars.length) {
                    const int64_t cls = class_in(doc, walk.get(), chars, end - chars.begin, blank | control | continuation);
                    // Goes on over blanks that are not also control characters, and over the
                    // continuation units following them, but not beyond this block.
                    if ((cls & (blank | control)) != blank && !(cls & continuation))
                        break;
                    ++end;
                }
            }
            // Happens, for instance, when the offset is on an ending character that is left out
            // and the character before it also ends a word. One whole character before or after
            // the offset is taken instead, and the width is then limited to the text.
            if (start == end) {
                if (left && start > 0)
                    start -= character_width(walk.get(), start - 1);
                else if (!left && end < doc->text_size)
                    end += character_width(walk.get(), end);
                start = std::max<int64_t>(start, 0);
                end = std::min(end, doc->text_size);
            }
        }
        // Both bounds are moved forward off continuation units, so that neither lies inside a
        // character.
        start = past_continuation(doc, walk.get(), start);
        end = past_continuation(doc, walk.get(), end);
    }
    if (start_out)
        *start_out = start;
    if (end_out)
        *end_out = end;
}

void gal_find_word(memory_ref doc_ref, int64_t offset, int64_t* start_out, int64_t* end_out, bool left, bool with_blanks)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_word_bounds(doc.get(), gal_fix_offset(doc.get(), offset), with_blanks ? word_break | 1 : word_break, start_out,
        end_out, left);
}

void gal_find_control_bounds(memory_ref doc_ref, int64_t offset, int64_t* start_out, int64_t* end_out, bool left)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_word_bounds(doc.get(), gal_fix_offset(doc.get(), offset), control, start_out, end_out, left);
}

int64_t gal_find_par_bounds(memory_ref doc_ref, int64_t offset, int64_t* start_out, int64_t* end_out)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t fixed = gal_fix_offset(doc.get(), offset);
    int64_t pair[2] = {fixed, fixed};
    const int64_t result = par_bounds(doc.get(), pair);
    if (start_out)
        *start_out = pair[0];
    if (end_out)
        *end_out = pair[1];
    return result;
}

int64_t gal_paragraph_record_at(memory_ref doc_ref, int64_t offset)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t at = gal_fix_offset(doc.get(), offset);
    int64_t position = 0;
    const style_run* run = gal_find_run(doc->par_runs, at, &position);
    // The paragraph starts after the last paragraph end before the offset. When the run holding the
    // offset is the first, or begins after a paragraph end, the start lies in that run, between its
    // offset and this one: no search of the paragraph's characters is needed to know the run.
    const bool own_bounds = !doc->hooks.par_bounds || doc->hooks.par_bounds == gal_default_par_bounds;
    // The shortcuts hold only for the default bounds, since another hook may place paragraph
    // starts elsewhere.
    if (own_bounds && position == 0)
        return run->index;
    if (own_bounds && run->offset > 0) {
        const block_chars chars = chars_at(doc.get(), run->offset - 1);
        if (ends_paragraph(doc.get(), chars.text, run->offset - 1 - chars.begin, run->offset - 1))
            return run->index;
    }
    // The run began inside a paragraph, or the bounds come from another hook, so the paragraph's
    // start is found first and the run there decides.
    int64_t pair[2] = {at, at};
    par_bounds(doc.get(), pair);
    return gal_find_run(doc->par_runs, pair[0], nullptr)->index;
}

int64_t gal_find_style_in_text(memory_ref doc_ref, int64_t* offset, int64_t* end_out, const style_info* key,
    const style_info* mask, const style_info* mask2)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t from = gal_fix_offset(doc.get(), *offset);
    if (from >= doc->text_size)
        return 0;
    memory_ref runs = doc->style_runs;
    const int64_t count = gal_get_memory_size(runs);
    const auto run = [&](int64_t i) { return static_cast<const style_run*>(gal_get_memory_record(runs, i, false)); };
    const auto matches = [&](int64_t i) {
        const int64_t index = run(i)->index < gal_get_memory_size(doc->styles) ? run(i)->index : 0;
        return gal_masked_compare(gal_get_memory_record(doc->styles, index, false), key, mask, mask2,
                   gal_style_format_bytes) != 0;
    };
    int64_t position = 0;
    gal_find_run(runs, from, &position);
    // The last run record is never tested for a match; it only supplies the end of the run before
    // it, so run(last + 1) below always exists.
    for (; position + 1 < count && run(position)->offset < doc->text_size; ++position) {
        if (!matches(position))
            continue;
        *offset = run(position)->offset;
        // Neighbouring runs that also match are joined into one range. With four records whose
        // first three match, last goes from 0 to 2 and the end is the offset of record 3. The
        // reported start is the run's own, which can lie before the offset passed in.
        int64_t last = position;
        while (last + 2 < count && run(last + 1)->offset < doc->text_size && matches(last + 1))
            ++last;
        if (end_out)
            *end_out = std::min(run(last + 1)->offset, doc->text_size);
        return 1;
    }
    return 0;
}

int64_t gal_char_class_at(memory_ref doc_ref, int64_t offset, int64_t mask)
{
    gal_locked<galley_rec> doc(doc_ref);
    const int64_t fixed = gal_fix_offset(doc.get(), offset);
    walk_scope walk(doc.get(), fixed, false);
    return char_class_at(doc.get(), walk.get(), fixed, mask);
}

int64_t gal_find_char_class(memory_ref doc_ref, int64_t mask, int64_t* offset, char16_t* character)
{
    gal_locked<galley_rec> doc(doc_ref);
    int64_t at = gal_fix_offset(doc.get(), *offset);
    walk_scope walk(doc.get(), at, false);
    while (at < doc->text_size) {
        // The characters are fetched once for each block, and the inner loop leaves at on the next
        // block's first offset.
        const block_chars chars = chars_at(doc.get(), at);
        for (; at < chars.begin + chars.length; ++at) {
            const int64_t cls = class_in(doc.get(), walk.get(), chars, at - chars.begin, mask);
            if (cls == 0)
                continue;
            *offset = at;
            if (character)
                *character = chars.text[at - chars.begin];
            return cls;
        }
    }
    *offset = doc->text_size;
    if (character)
        *character = 0;
    // Finding nothing is reported by 0 together with an offset at the text size and a zero
    // character.
    return 0;
}

int64_t gal_char_cluster(memory_ref doc_ref, int64_t offset, char16_t* out, int64_t capacity)
{
    gal_locked<galley_rec> doc(doc_ref);
    // The offset is checked as given and not passed through gal_fix_offset, so one outside the
    // text yields no units.
    if (offset < 0 || offset >= doc->text_size || !out || capacity <= 0)
        return 0;
    walk_scope walk(doc.get(), offset, false);
    // Backs up to the unit that begins the character, crossing into earlier blocks if needed, so
    // any unit of a cluster gives the same result.
    while (offset > 0 && (char_class_at(doc.get(), walk.get(), offset, continuation) & continuation))
        --offset;
    const block_chars chars = chars_at(doc.get(), offset);
    int64_t count = 0;
    for (int64_t i = offset - chars.begin; i < chars.length && count < capacity; ++i) {
        // The first unit is copied without a test; after it, a unit that is no continuation, or
        // that carries first_unit, begins the next character. With a continuation only at 6,
        // offset 6 backs up to 5 and copies 2 units. Copying also ends at the block's end or at
        // capacity, and no terminating zero is written.
        if (count > 0) {
            const int64_t cls = class_in(doc.get(), walk.get(), chars, i, continuation | first_unit);
            if (!(cls & continuation) || (cls & first_unit))
                break;
        }
        out[count++] = chars.text[i];
    }
    return count;
}
