// The default line-break hook: where a line that does not fit is broken, from the class bits of
// its characters and the classes of their styles.

#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

constexpr int64_t break_mask = 0x3301B;
constexpr int64_t blank = 0x1;
constexpr int64_t opportunity = 0x2;
constexpr int64_t further_opportunity = 0x8;
constexpr int64_t break_after = 0x10;
constexpr int64_t continuation = 0x1000 | 0x2000;
constexpr int64_t may_end_before = 0x10000;
constexpr int64_t never_starts_line = 0x20000;

constexpr int64_t style_never_breaks = 0x2;
constexpr int64_t style_stays_together = 0x8;

// The characters of one line with their walk, classified through the style's char_info and the
// document's class filter.
struct line_text {
    galley_rec* doc;
    style_walk* walk;
    const char16_t* text;
    int64_t base;
    int64_t length;

    int64_t classes(int64_t index) const
    {
        if (index < 0 || index >= length)
            return 0;
        int64_t answer = gal_walk_char_class(doc, walk, text, base, length, index, break_mask);
        if (doc->hooks.class_filter)
            answer = doc->hooks.class_filter(doc, text + index, 1, walk->style, walk->font, answer) & break_mask;
        return answer;
    }

    int64_t style_class(int64_t index) const
    {
        gal_walk_to(walk, base + index);
        return walk->style->class_bits;
    }

    // The start of the character holding index, never below floor.
    int64_t char_start(int64_t index, int64_t floor) const
    {
        while (index > floor && (classes(index) & continuation))
            --index;
        return index;
    }

    // The first character start at or after index, never beyond limit.
    int64_t next_char_start(int64_t index, int64_t limit) const
    {
        while (index < limit && (classes(index) & continuation))
            ++index;
        return index;
    }
};

} // namespace

int64_t gal_step_to_char_start(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start,
    int64_t min_index, int64_t end, int64_t* index)
{
    const line_text line{doc, walk, text, start, end};
    *index = line.char_start(*index, min_index);
    return line.classes(*index);
}

int64_t gal_find_line_break(galley_rec* doc, const int64_t* range, style_walk* walk, const char16_t* text,
    int64_t min_index, int64_t* break_index, const float* positions, int64_t, int64_t* trailing_width, int64_t force)
{
    const line_text line{doc, walk, text, range[0], range[1] - range[0]};
    const int64_t m = min_index;
    const int64_t p = *break_index;
    const int64_t opportunities = opportunity | ((doc->attributes & 0x2000) ? 0 : further_opportunity);
    const bool after_together = p > m && (line.style_class(p - 1) & style_stays_together) != 0;

    int64_t at = m;
    int64_t result = 0;
    bool found = false;
    for (int64_t c = p - 1; c >= m && !found; --c) {
        const int64_t style = line.style_class(c);
        if ((style & style_stays_together) && !(style & style_never_breaks)) {
            if (range[0] + c == walk->style_run_at->offset) {
                at = c;
                found = true;
            } else if (!after_together) {
                at = c + 1;
                found = true;
            }
            continue;
        }
        if (style & style_never_breaks)
            continue;
        int64_t classes = line.classes(c);
        if (classes & continuation) {
            c = line.char_start(c, m);
            classes = line.classes(c);
        }
        if ((classes & continuation) || !(classes & opportunities))
            continue;
        int64_t candidate = c;
        int64_t candidate_classes = classes;
        if (classes & blank) {
            // Break in front of the whole run of blanks, just after the last character before it.
            int64_t first_blank = c;
            while (first_blank > m && (line.classes(first_blank - 1) & blank))
                --first_blank;
            candidate = first_blank > m ? line.next_char_start(first_blank, p) : first_blank;
            candidate_classes = line.classes(candidate);
        }
        const bool further = (candidate_classes & further_opportunity) && (opportunities & further_opportunity);
        at = candidate;
        if ((further || (candidate_classes & break_after)) && !(candidate_classes & (may_end_before | never_starts_line)))
            ++at;
        result = further ? 1 : 0;
        if (line.classes(at) & continuation)
            at = at < p ? line.next_char_start(at, p) : line.char_start(at, m);
        found = true;
    }

    // Characters that may not end or start a line move the break back.
    while (at > m) {
        if (line.classes(at - 1) & may_end_before) {
            at = line.char_start(at - 1, m);
            result = 0;
        }
        if (at >= line.length || !(line.classes(at) & never_starts_line))
            break;
        if (at <= m)
            break;
        at = line.char_start(at - 1, m);
        result = 0;
    }

    if (!force && at == m) {
        // No break: the last character start at or before p, so that every whole character that
        // fits stays on the line, or at least one character of the line. A character of several
        // units that the range ends inside (an edit cut it) ends with the range.
        int64_t q = p;
        while (q > m && (line.classes(q) & continuation))
            --q;
        if (q <= m) {
            gal_walk_to(walk, range[0] + m);
            const int64_t step = std::max<int64_t>(walk->style->char_bytes, 0) + 1;
            q = m;
            do
                q += step;
            while (q < p && (line.classes(q) & continuation));
            q = std::min(q, std::max(line.length, m + 1));
        }
        at = q;
        result = 0;
    }
    *break_index = at;
    if (result == 1 && at != 0 && trailing_width)
        *trailing_width = static_cast<int64_t>(positions[at] - positions[at - 1]);
    return result;
}
