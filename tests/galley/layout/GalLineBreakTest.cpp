#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct break_result {
    int64_t at;
    int64_t result;
};

// The break the default hook finds when the character at `proposed` is the first that does not fit.
break_result find_break(GalleyTestDocument& doc, int64_t proposed, int64_t force = 0)
{
    const std::u16string text = doc.text();
    const int64_t range[2] = {0, int64_t(text.size())};
    std::vector<float> positions(text.size() + 1);
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = 7.5f * float(i);
    style_walk walk{};
    gal_prepare_style_walk(doc.rec(), proposed, &walk, true);
    int64_t at = proposed;
    int64_t trailing = -1;
    const int64_t result = gal_find_line_break(doc.rec(), range, &walk, text.data(), 0, &at, positions.data(), 0,
        &trailing, force);
    gal_prepare_style_walk(doc.rec(), 0, nullptr, true);
    return {at, result};
}

// Marks 'x' as a character that must not start a line.
int64_t no_x_at_line_start(galley_rec*, const char16_t* text, int64_t, style_info*, font_rec*, int64_t answer)
{
    return text[0] == u'x' ? answer | 0x20000 : answer;
}

point_start segment(int64_t left, int64_t right, uint16_t flags)
{
    point_start s{};
    s.flags = flags;
    s.bounds = {{0, left}, {20, right}};
    return s;
}

std::vector<std::pair<int64_t, int64_t>> spans(const std::vector<point_start>& segments)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const point_start& s : segments)
        if (s.flags != gal_seg_end_marker)
            out.emplace_back(s.bounds.top_left.h, s.bounds.bot_right.h);
    return out;
}

} // namespace

TEST(GalLineBreakTest, BreakPositions)
{
    struct break_case {
        const char16_t* text;
        int64_t proposed;
        int64_t at;
    };
    for (const break_case& c : {
             break_case{u"abc def", 5, 3},          // before the blank between the words
             break_case{u"abc   def", 7, 3},        // before the whole run of blanks
             break_case{u"well-known", 7, 5},       // just after the hyphen
             break_case{u"abcdefghij", 6, 6},       // a word longer than the line: what fits
             break_case{u"ab\xD83D\xDE00" u"cd", 3, 2}, // never inside a surrogate pair
             break_case{u"ae\u0301bc", 2, 1},       // nor inside a cluster
             break_case{u"abc", 0, 1},              // at least one character stays
         }) {
        GalleyTestDocument doc;
        doc.insert(c.text, 0);
        const break_result found = find_break(doc, c.proposed);
        EXPECT_EQ(found.at, c.at) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).size()
                                  << " units, proposed " << c.proposed;
        EXPECT_EQ(found.result, 0);
    }
    // Forced: no break found stays at the minimum.
    GalleyTestDocument doc;
    doc.insert(u"abcdefghij", 0);
    EXPECT_EQ(find_break(doc, 6, 1).at, 0);
}

TEST(GalLineBreakTest, AUnitTheTextEndsInsideEndsWithTheText)
{
    // Characters of ten units over a text of three, as an edit can leave them: the one character
    // a line keeps when nothing fits ends where the text does, never past it.
    GalleyTestDocument doc;
    doc.insert(u"abc", 0);
    style_info units = doc.plain_style();
    units.char_bytes = 9;
    doc.format_as(0, 3, units);
    EXPECT_EQ(find_break(doc, 0).at, 3);
    // A unit that fits whole is still taken whole.
    units.char_bytes = 1;
    doc.format_as(0, 3, units);
    EXPECT_EQ(find_break(doc, 0).at, 2);
}

TEST(GalLineBreakTest, CharacterThatMayNotStartALine)
{
    GalleyTestDocument doc;
    doc.insert(u"ab-xcd", 0);
    EXPECT_EQ(find_break(doc, 5).at, 3);
    doc->hooks.class_filter = no_x_at_line_start;
    EXPECT_EQ(find_break(doc, 5).at, 2);
}

TEST(GalLineBreakTest, RunsThatStayTogether)
{
    GalleyTestDocument doc;
    doc.insert(u"abc defghi", 0);
    style_info together = doc.plain_style();
    together.class_bits = 0x8;
    doc.format_as(4, 7, together);
    // Inside the run: the line breaks at its start.
    EXPECT_EQ(find_break(doc, 6).at, 4);
    // After it: a break found in the run goes after the run.
    EXPECT_EQ(find_break(doc, 9).at, 7);
    EXPECT_GALLEY_DOCUMENT_SOUND(doc.ref());
}

TEST(GalLineBreakTest, DirectionRuns)
{
    const rectangle line{{0, 0}, {20, 200}};
    EXPECT_EQ(gal_mirror_value(&line, 0, -1), 200);
    rectangle r{{0, 10}, {20, 30}};
    gal_mirror_rect(&line, &r, -1);
    EXPECT_EQ(r.top_left.h, 170);
    EXPECT_EQ(r.bot_right.h, 190);

    const uint16_t first = gal_seg_line_start | gal_seg_unedited;
    std::vector<point_start> ltr{segment(0, 50, first), segment(50, 80, 0), segment(80, 100, gal_seg_line_end),
        segment(0, 0, gal_seg_end_marker)};
    const auto before = spans(ltr);
    gal_reverse_rtl_runs(ltr.data(), 3);
    EXPECT_EQ(spans(ltr), before);
    EXPECT_EQ(gal_line_has_rtl(ltr.data(), 0), 0);

    std::vector<point_start> mixed{segment(0, 50, first), segment(50, 80, gal_seg_rtl), segment(80, 100, gal_seg_rtl),
        segment(100, 130, gal_seg_rtl | gal_seg_line_end), segment(0, 0, gal_seg_end_marker)};
    EXPECT_EQ(gal_line_has_rtl(mixed.data(), 0), 1);
    EXPECT_EQ(gal_line_has_rtl(mixed.data(), 1), 0);
    EXPECT_EQ(gal_direction_run_length(&mixed[1], 0, false), 3);
    EXPECT_EQ(gal_direction_run_length(&mixed[3], 0, true), 3);
    EXPECT_EQ(gal_direction_run_length(&mixed[0], 0, false), 1);
    int64_t left = -1;
    EXPECT_EQ(gal_run_extent(mixed.data(), 0, &left, nullptr), 130);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(gal_mirror_shift(&line, &mixed[2], -1), 200 - 180);

    gal_reverse_rtl_runs(mixed.data(), 4);
    EXPECT_EQ(spans(mixed), (std::vector<std::pair<int64_t, int64_t>>{{0, 50}, {100, 130}, {80, 100}, {50, 80}}));
    gal_mirror_runs(nullptr, &line, -1, mixed.data(), 4);
    EXPECT_EQ(spans(mixed), (std::vector<std::pair<int64_t, int64_t>>{{150, 200}, {120, 150}, {100, 120}, {70, 100}}));
}

TEST(GalLineBreakTest, DocumentDirection)
{
    GalleyTestDocument doc;
    doc.insert(u"text", 0);
    EXPECT_EQ(gal_par_direction(doc.rec(), nullptr), 1);
    par_info par = doc.plain_par();
    par.direction = -1;
    EXPECT_EQ(gal_par_direction(doc.rec(), &par), -1);

    EXPECT_EQ(gal_check_direction(doc.rec()), 0);
    doc->writing_direction = -1;
    doc->caret_point = {5, 5};
    EXPECT_EQ(gal_check_direction(doc.rec()), 1);
    EXPECT_NE(doc.block(0)->flags & gal_block_offsets_only, 0);
    EXPECT_EQ(doc->caret_point.v, 0);
    EXPECT_NE(galley_record<t_select>(doc->selection)->flags & gal_select_stale, 0);
    EXPECT_EQ(gal_check_direction(doc.rec()), 0);
}
