// A screenplay of 400 paragraphs on repeating Letter pages, edited at random in batches that are
// laid out once each, against a cold layout of the same text and formats; and the same text at
// several block sizes. Character, parenthetical and dialogue paragraphs keep together.
#include "galley/GalleyTestFonts.h"
#include "galley/layout/GalLayoutTestLines.h"
#include "galley/support/GalleyFontDocument.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace screenplay_layout_test {

constexpr int64_t page_height = 648; // Letter less one-inch margins: 54 lines of 12
constexpr int64_t page_width = 432;
constexpr int64_t page_gap = 144;

enum element { heading, action, character, parenthetical, dialogue, element_count };

par_info element_par(const GalleyTestDocument& doc, int kind)
{
    par_info par = doc.plain_par();
    struct form {
        int64_t left, right, before;
        bool keep;
    };
    static const form forms[element_count] = {{0, 0, 24, false}, {0, 0, 12, false}, {158, 0, 12, true},
        {115, 144, 0, true}, {72, 108, 0, true}};
    par.left_indent = forms[kind].left;
    par.right_indent = forms[kind].right;
    par.spacing_before = forms[kind].before;
    par.par_flags = forms[kind].keep ? 0x1 : 0;
    return par;
}

const char16_t* element_text(int kind, int n)
{
    static const char16_t* const texts[element_count][2] = {
        {u"INT. KITCHEN - NIGHT", u"EXT. HARBOUR WALL - DAWN"},
        {u"Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of tea and an "
         u"unopened letter.",
            u"The gulls wheel over the boats. She counts the lamp posts again, slower this time, and the "
            u"count comes out different, as it does every morning when the tide is out and the wind is up."},
        {u"MARGARET", u"THE POSTMASTER"},
        {u"(not looking up)", u"(handing her the letters, one by one, as if each weighed a pound)"},
        {u"I told him not to come back here. Not after what he did to the garden, not ever.",
            u"You will catch your death out there, you know. Every day I say it and every day you laugh."},
    };
    return texts[kind][n % 2];
}

// The order of elements: a scene heading, then action and exchanges of dialogue.
std::vector<int> screenplay_kinds(int paragraphs)
{
    static const int cycle[] = {heading, action, character, dialogue, character, parenthetical, dialogue, action,
        character, dialogue, action, character, parenthetical, dialogue, character, dialogue};
    std::vector<int> kinds;
    for (int i = 0; i < paragraphs; ++i)
        kinds.push_back(cycle[i % 16]);
    return kinds;
}

// The text of the screenplay; every 37th action paragraph is long prose of about 2,100 characters.
std::u16string screenplay_text(const std::vector<int>& kinds)
{
    std::u16string text;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == action && i % 37 == 1)
            for (int k = 0; k < 14; ++k)
                text += element_text(action, k);
        else
            text += element_text(kinds[i], int(i / 3));
        if (i + 1 < kinds.size())
            text += u'\r';
    }
    return text;
}

void prepare_pages(GalleyTestDocument& doc, int64_t block_limit)
{
    doc->globals->block_limit = block_limit;
    set_page(doc, page_height, page_width, page_gap);
}

// The paragraph starts of the text.
std::vector<int64_t> paragraph_starts(const std::u16string& text)
{
    std::vector<int64_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' && i + 1 <= text.size())
            starts.push_back(int64_t(i) + 1);
    if (starts.back() == int64_t(text.size()) && starts.size() > 1)
        starts.pop_back();
    return starts;
}

// Gives each paragraph its format (formats[i] for the paragraph starting at starts[i]).
void format_paragraphs(GalleyTestDocument& doc, const std::vector<int64_t>& starts, const std::vector<par_info>& formats)
{
    for (size_t i = 0; i < starts.size(); ++i) {
        const int64_t end = i + 1 < starts.size() ? starts[i + 1] : doc->text_size;
        doc.format_pars_as(starts[i], std::max(end, starts[i] + 1), formats[i]);
    }
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
}

// The screenplay of `kinds` on pages, in blocks of at most `block_limit` characters, each
// paragraph in its element's format; answers the paragraph starts.
std::vector<int64_t> write_screenplay(GalleyTestDocument& doc, const std::vector<int>& kinds, int64_t block_limit)
{
    prepare_pages(doc, block_limit);
    doc.insert(screenplay_text(kinds), 0);
    gal_normalise_blocks(doc.rec());
    std::vector<par_info> formats;
    for (const int kind : kinds)
        formats.push_back(element_par(doc, kind));
    std::vector<int64_t> starts = paragraph_starts(doc.text());
    format_paragraphs(doc, starts, formats);
    return starts;
}

// The format of every paragraph of a document.
std::vector<par_info> paragraph_formats(GalleyTestDocument& doc, const std::vector<int64_t>& starts)
{
    std::vector<par_info> formats;
    for (const int64_t start : starts)
        formats.push_back(*galley_record<par_info>(doc->pars, doc.par_index_at(start)));
    return formats;
}

// Gives the text of `to` the character formats of the same text in `from`.
void copy_character_formats(GalleyTestDocument& from, GalleyTestDocument& to)
{
    const std::vector<std::pair<int64_t, int64_t>> runs = from.style_runs();
    for (size_t i = 0; i < runs.size(); ++i) {
        const int64_t end = i + 1 < runs.size() ? std::min(runs[i + 1].first, to->text_size) : to->text_size;
        if (runs[i].second == 0 || end <= runs[i].first)
            continue;
        style_info style = *galley_record<style_info>(from->styles, runs[i].second);
        style.used_ctr = 0;
        style.maintenance = 0;
        to.format(runs[i].first, end, to.add_style(style));
    }
}

// A cold layout of the document's text, paragraph and character formats, in blocks of the given
// size.
std::vector<laid_line> cold_layout(GalleyTestDocument& doc, int64_t block_limit, int64_t* height_out = nullptr)
{
    const std::u16string text = doc.text();
    const std::vector<int64_t> starts = paragraph_starts(text);
    const std::vector<par_info> formats = paragraph_formats(doc, starts);
    GalleyTestDocument cold(doc->attributes & gal_attr_hide_hidden, true);
    prepare_pages(cold, block_limit);
    cold->doc_info.keep_lines_carried = doc->doc_info.keep_lines_carried;
    cold->doc_info.keep_lines_left = doc->doc_info.keep_lines_left;
    cold.insert(text, 0);
    gal_normalise_blocks(cold.rec());
    copy_character_formats(doc, cold);
    format_paragraphs(cold, starts, formats);
    const std::vector<laid_line> lines = lay_out(cold);
    if (height_out)
        *height_out = gal_total_height(cold.ref(), false);
    EXPECT_GALLEY_DOCUMENT_SOUND(cold.ref());
    return lines;
}

// Groups of keep-together paragraphs that a page end splits although they start below a page's
// top and fit on one page. A paragraph of the group that a page break put at the top of a page
// left its space before there: on one page with the rest it takes that space again.
int split_groups(GalleyTestDocument& doc, const std::vector<laid_line>& lines)
{
    int split = 0;
    size_t i = 0;
    const auto format = [&](const laid_line& line) { return galley_record<par_info>(doc->pars, doc.par_index_at(line.offset)); };
    const auto keeps = [&](const laid_line& line) { return (format(line)->par_flags & 0x1) != 0; };
    const auto page_top = [](const laid_line& line) { return line.repeat * (page_height + page_gap); };
    while (i < lines.size()) {
        if (!(lines[i].flags & gal_seg_par_start) || !keeps(lines[i])) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        int64_t height = lines[i].bottom - lines[i].top;
        while (end < lines.size() && (!(lines[end].flags & gal_seg_par_start) || keeps(lines[end]))) {
            if (lines[end].flags & gal_seg_line_start)
                height += lines[end].bottom - lines[end].top;
            if ((lines[end].flags & gal_seg_par_start) && lines[end].top == page_top(lines[end]))
                height += format(lines[end])->spacing_before;
            ++end;
        }
        if (lines[end - 1].repeat != lines[i].repeat && lines[i].top > page_top(lines[i]) && height <= page_height)
            ++split;
        i = end;
    }
    return split;
}

void expect_same_lines(const std::vector<laid_line>& edited, const std::vector<laid_line>& fresh, const std::string& what)
{
    for (size_t i = 0; i < std::min(edited.size(), fresh.size()); ++i)
        ASSERT_EQ(edited[i], fresh[i]) << what << ", segment " << i;
    ASSERT_EQ(edited.size(), fresh.size()) << what;
}

// The rows of a layout: a line and the segments that continue it in the next block (the first
// segments of a block that start no line), as one row from its first segment's left to its last
// segment's right.
std::vector<laid_line> rows_of(const std::vector<laid_line>& lines)
{
    constexpr uint16_t row_flags = gal_seg_par_start | gal_seg_breaks | gal_seg_line_end;
    std::vector<laid_line> rows;
    for (const laid_line& line : lines) {
        if ((line.flags & gal_seg_line_start) || rows.empty()) {
            rows.push_back(line);
            rows.back().flags = line.flags & row_flags;
            rows.back().extra = 0;
            continue;
        }
        laid_line& row = rows.back();
        row.right = line.right;
        row.bottom = std::max(row.bottom, line.bottom);
        row.flags = static_cast<uint16_t>((row.flags & gal_seg_par_start) | (line.flags & row_flags));
    }
    return rows;
}

// Random edits under several seeds: the batches equal a cold layout whatever mix of edits they
// hold. Under a block limit below the long paragraphs' length their rows are cut by blocks,
// elsewhere in the edited text than in the cold one: the rows compare.
struct random_edits_case {
    uint32_t seed;
    int64_t block_limit;
    int16_t carried = 0; // least lines of a paragraph a page break carries to the next page
    int16_t left = 0;    // least lines it leaves at the bottom of a page
};

void PrintTo(const random_edits_case& c, std::ostream* out)
{
    *out << "seed " << c.seed << ", blocks of " << c.block_limit << ", lines carried " << c.carried << ", left " << c.left;
}

class GalScreenplayRandomEditsTest : public testing::TestWithParam<random_edits_case> {};

TEST_P(GalScreenplayRandomEditsTest, BatchesOfRandomEditsLayOutAsAColdLayout)
{
    const std::vector<int> kinds = screenplay_kinds(400);
    const int64_t limit = GetParam().block_limit;
    GalleyTestDocument doc(0, true);
    doc->doc_info.keep_lines_carried = GetParam().carried;
    doc->doc_info.keep_lines_left = GetParam().left;
    write_screenplay(doc, kinds, limit);
    std::vector<laid_line> lines = lay_out(doc);
    ASSERT_GT(lines.back().repeat, 20);
    ASSERT_GT(doc.block_count(), 4);
    EXPECT_EQ(split_groups(doc, lines), 0);

    std::mt19937 random(GetParam().seed);
    const auto pick = [&](int64_t n) { return int64_t(random() % uint32_t(std::max<int64_t>(n, 1))); };
    const std::u16string pieces[] = {u"word ", u"x", u"\r", u"word word word word word word ", u"MORE\rTEXT\r"};
    for (int batch = 0; batch < 48; ++batch) {
        const int edits = 1 + int(pick(8));
        std::string done;
        for (int e = 0; e < edits; ++e) {
            const int64_t size = doc->text_size;
            const int64_t at = pick(size);
            switch (pick(7)) {
            case 6: {
                // A deletion from inside a paragraph into the next one, which joins them under
                // the first one's format.
                int64_t start = 0;
                int64_t end = 0;
                gal_find_par_bounds(doc.ref(), at, &start, &end);
                if (end + 1 < size) {
                    const int64_t to = std::min(size - 1, end + 1 + pick(60));
                    done += "join " + std::to_string(std::max(start, at)) + "-" + std::to_string(to) + " ";
                    doc.remove(std::max(start, at), to);
                }
                break;
            }
            case 0:
            case 1: {
                const int64_t piece = pick(5);
                done += "insert " + std::to_string(piece) + "@" + std::to_string(at) + " ";
                doc.insert(pieces[piece], at);
                break;
            }
            case 2: {
                // Typing: a run of characters at one place, as the first fault was seen.
                done += "type@" + std::to_string(at) + " ";
                for (int k = 0; k < 30; ++k)
                    doc.insert(u"word ", at + 5 * k);
                break;
            }
            case 3: {
                // A deletion that may cross block ends and paragraph ends.
                // The text's last character stays: the text never ends with an empty paragraph.
                const int64_t length = 1 + pick(pick(2) ? 40 : 900);
                done += "delete " + std::to_string(at) + "-" + std::to_string(std::min(size - 1, at + length)) + " ";
                doc.remove(at, std::min(size - 1, at + length));
                break;
            }
            default: {
                // Another element for the paragraph, or keep-together switched.
                int64_t start = 0;
                int64_t end = 0;
                gal_find_par_bounds(doc.ref(), at, &start, &end);
                const int kind = int(pick(element_count));
                par_info par = element_par(doc, kind);
                if (pick(4) == 0)
                    par.par_flags ^= 0x1;
                done += "format " + std::to_string(kind) + (par.par_flags & 0x1 ? "k" : "") + "@" + std::to_string(start) + " ";
                doc.format_pars_as(start, std::max(end, start + 1), par);
                gal_invalidate_range(doc.ref(), start, std::max(end, start + 1));
                break;
            }
            }
        }
        lines = lay_out(doc);
        int64_t cold_height = 0;
        const std::vector<laid_line> fresh = cold_layout(doc, limit, &cold_height);
        const std::string what = "batch " + std::to_string(batch) + ": " + done;
        if (limit < 4000)
            expect_same_lines(rows_of(lines), rows_of(fresh), what);
        else
            expect_same_lines(lines, fresh, what);
        ASSERT_EQ(gal_total_height(doc.ref(), false), cold_height) << "batch " << batch;
        ASSERT_EQ(split_groups(doc, lines), 0) << "batch " << batch;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "batch " << batch;
    }
}

// A deletion from inside a cue into the first line of its speech joins the two: the paragraph
// takes the cue's format, and every line of it is laid out at the cue's indents, as a cold layout
// of the joined text lays them, whatever the old lines of the speech were.
TEST(GalScreenplayLayoutTest, DeletionsJoiningACueToItsSpeechLayOutAsAColdLayout)
{
    const std::vector<int> kinds = {character, dialogue, action, character, dialogue};
    const std::u16string text = screenplay_text(kinds);
    const int64_t speech = int64_t(text.find(u'\r')) + 1;
    int64_t first_line_end = 0;
    {
        GalleyTestDocument doc(0, true);
        write_screenplay(doc, kinds, 4000);
        for (const laid_line& line : lay_out(doc))
            if (line.offset > speech && (line.flags & gal_seg_line_start) && first_line_end == 0)
                first_line_end = line.offset;
    }
    ASSERT_GT(first_line_end, speech + 20);
    int cases = 0;
    for (int64_t start = 1; start < speech - 1; ++start) {
        for (int64_t end = speech; end <= first_line_end; end += 3) {
            GalleyTestDocument doc(0, true);
            write_screenplay(doc, kinds, 4000);
            lay_out(doc);
            doc.remove(start, end);
            const std::string what = "deleting " + std::to_string(start) + ".." + std::to_string(end);
            const std::vector<laid_line> lines = lay_out(doc);
            int64_t cold_height = 0;
            expect_same_lines(lines, cold_layout(doc, 4000, &cold_height), what);
            ASSERT_EQ(gal_total_height(doc.ref(), false), cold_height) << what;
            ++cases;
        }
    }
    EXPECT_GT(cases, 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GalScreenplayRandomEditsTest,
    testing::Values(random_edits_case{40, 4000}, random_edits_case{7, 4000}, random_edits_case{19, 4000},
        random_edits_case{83, 4000}, random_edits_case{40, 1000}, random_edits_case{61, 1000},
        random_edits_case{115, 1000}, random_edits_case{1056, 300}, random_edits_case{1196, 300},
        random_edits_case{1140, 10240}));

// The same with the least numbers of a paragraph's lines a page break leaves on either side, so
// that paragraphs move to the next page for those rules too and come back when an edit lets them.
INSTANTIATE_TEST_SUITE_P(LineMinimums, GalScreenplayRandomEditsTest,
    testing::Values(random_edits_case{101, 4000, 0, 2}, random_edits_case{103, 4000, 2, 0},
        random_edits_case{100, 1000, 2, 0}, random_edits_case{105, 10240, 2, 2}, random_edits_case{142, 4000, 2, 0},
        random_edits_case{400, 300, 2, 2}, random_edits_case{152, 1000, 0, 2}, random_edits_case{1231, 300, 0, 2},
        random_edits_case{1301, 300, 2, 0}, random_edits_case{1371, 300, 2, 2}, random_edits_case{1126, 10240, 2, 2},
        random_edits_case{1112, 300, 0, 2}, random_edits_case{1112, 1000, 0, 2}, random_edits_case{1140, 300, 0, 0},
        random_edits_case{1140, 300, 2, 2}, random_edits_case{1245, 300, 0, 2}, random_edits_case{1245, 300, 2, 2},
        random_edits_case{1154, 300, 2, 0}, random_edits_case{1154, 1000, 2, 2}, random_edits_case{1399, 1000, 2, 0},
        random_edits_case{1399, 1000, 2, 2}, random_edits_case{1399, 300, 2, 0}, random_edits_case{1399, 300, 2, 2}));

// A new document holding [start, end) of the document with its formats.
memory_ref copy_of(GalleyTestDocument& doc, int64_t start, int64_t end)
{
    const memory_ref ranges = gal_alloc_memory(doc->globals->manager, sizeof(gal_select_pair), 1, 0, true);
    *galley_record<gal_select_pair>(ranges) = gal_select_pair{start, end};
    const memory_ref copy = gal_copy(doc.ref(), nullptr, ranges);
    gal_dispose_memory(ranges);
    return copy;
}

// Pieces of the screenplay copied with their formats and pasted elsewhere, a few before each
// layout, with deletions among them: at paragraph starts and inside paragraphs, whole paragraphs
// and parts of them, in blocks laid out before and in blocks an earlier edit of the batch moved.
// The pasted text and its paragraphs are laid out again and the rest of their blocks moves or
// stays; each batch equals a cold layout of it.
TEST(GalScreenplayLayoutTest, BatchesOfPastesLayOutAsAColdLayout)
{
    const std::vector<int> kinds = screenplay_kinds(400);
    GalleyTestDocument doc(0, true);
    const std::vector<int64_t> starts = write_screenplay(doc, kinds, 4000);
    // Words in a taller type here and there, so that pieces carry character formats too.
    style_info tall = doc.plain_style();
    tall.point = 18 << 16;
    const int64_t tall_style = doc.add_style(tall);
    for (size_t i = 5; i < starts.size(); i += 17)
        doc.format(starts[i] + 2, starts[i] + 12, tall_style);
    std::vector<laid_line> lines = lay_out(doc);
    ASSERT_GT(doc.block_count(), 6);

    std::mt19937 random(52);
    const auto pick = [&](int64_t n) { return int64_t(random() % uint32_t(std::max<int64_t>(n, 1))); };
    for (int batch = 0; batch < 40; ++batch) {
        const int edits = 1 + int(pick(6));
        std::string done;
        for (int e = 0; e < edits; ++e) {
            const std::vector<int64_t> starts = paragraph_starts(doc.text());
            const int64_t size = doc->text_size;
            const size_t p = size_t(pick(int64_t(starts.size())));
            const int64_t from = pick(3) == 0 ? starts[p] + pick(20) : starts[p];
            const int64_t paragraphs = 1 + pick(4);
            const size_t last = std::min(starts.size() - 1, p + size_t(paragraphs));
            const int64_t to = std::clamp<int64_t>(last > p ? starts[last] : size, from + 1, size);
            if (pick(4) == 0) {
                // A deletion of the paragraphs, as a collapse takes its blocks out; the text's last
                // character stays.
                done += "delete " + std::to_string(from) + "-" + std::to_string(std::min(to, size - 1)) + " ";
                doc.remove(from, std::min(to, size - 1));
                continue;
            }
            const memory_ref copy = copy_of(doc, from, to);
            ASSERT_NE(copy, nullptr);
            const std::vector<int64_t> now = paragraph_starts(doc.text());
            const size_t q = size_t(pick(int64_t(now.size())));
            const int64_t at = pick(3) == 0 ? std::min(now[q] + pick(30), doc->text_size) : now[q];
            done += "paste " + std::to_string(from) + "-" + std::to_string(to) + "@" + std::to_string(at) + " ";
            gal_paste_doc(doc.ref(), copy, at, 0, gal_draw_none);
            gal_dispose(copy);
        }
        lines = lay_out(doc);
        int64_t cold_height = 0;
        const std::vector<laid_line> fresh = cold_layout(doc, 4000, &cold_height);
        expect_same_lines(lines, fresh, "batch " + std::to_string(batch) + ": " + done);
        ASSERT_EQ(gal_total_height(doc.ref(), false), cold_height) << "batch " << batch;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "batch " << batch;
    }
}

// Format changes of one paragraph at a time through the engine's format calls, laid out in
// batches with typing between them: element sheets, indents, space before, keep-together
// switched, and words hidden or shown (the hidden text takes no room), each relaying only the
// lines it reaches.
TEST(GalScreenplayLayoutTest, FormatChangesOfSingleParagraphsLayOutAsAColdLayout)
{
    const std::vector<int> kinds = screenplay_kinds(400);
    GalleyTestDocument doc(gal_attr_hide_hidden, true);
    write_screenplay(doc, kinds, 4000);
    int64_t sheets[element_count];
    for (int k = 0; k < element_count; ++k) {
        const par_info sheet = element_par(doc, k);
        sheets[k] = gal_add_par_style(doc.ref(), &sheet);
        ASSERT_GT(sheets[k], 0);
    }
    std::vector<laid_line> lines = lay_out(doc);

    std::mt19937 random(45);
    const auto pick = [&](int64_t n) { return int64_t(random() % uint32_t(std::max<int64_t>(n, 1))); };
    for (int batch = 0; batch < 40; ++batch) {
        const int edits = 1 + int(pick(5));
        std::string done;
        for (int e = 0; e < edits; ++e) {
            const int64_t at = pick(doc->text_size);
            // A caret in the paragraph: the change covers the whole paragraph.
            const gal_select_pair caret{at, at};
            par_info value = doc.plain_par();
            par_info mask;
            gal_fill_par_info(&mask, 0);
            const int64_t kind = pick(7);
            done += std::to_string(kind) + "@" + std::to_string(at) + " ";
            switch (kind) {
            case 0:
                gal_apply_par_style_number(doc.ref(), &caret, sheets[pick(element_count)], gal_draw_none);
                break;
            case 1:
                value.left_indent = 36 * pick(4);
                mask.left_indent = -1;
                gal_set_par_info(doc.ref(), &caret, &value, &mask, gal_draw_none);
                break;
            case 2:
                value.spacing_before = 12 * pick(4);
                mask.spacing_before = -1;
                gal_set_par_info(doc.ref(), &caret, &value, &mask, gal_draw_none);
                break;
            case 3:
                value.par_flags = static_cast<int16_t>(galley_record<par_info>(doc->pars, doc.par_index_at(at))->par_flags ^ 0x1);
                mask.par_flags = -1;
                gal_set_par_info(doc.ref(), &caret, &value, &mask, gal_draw_none);
                break;
            case 4: {
                // Words hidden or shown again, inside one paragraph or across a paragraph end.
                style_info style = doc.plain_style();
                style_info style_mask;
                gal_fill_style_info(&style_mask, 0);
                style.styles[10] = pick(3) == 0 ? 0 : -1;
                style_mask.styles[10] = -1;
                const gal_select_pair words{at, std::min(doc->text_size, at + 1 + pick(pick(2) ? 30 : 300))};
                gal_set_style_info(doc.ref(), &words, &style, &style_mask, gal_draw_none);
                break;
            }
            default:
                doc.insert(pick(2) ? u"word " : u"x\r", at);
                break;
            }
        }
        lines = lay_out(doc);
        int64_t cold_height = 0;
        const std::vector<laid_line> fresh = cold_layout(doc, 4000, &cold_height);
        expect_same_lines(lines, fresh, "batch " + std::to_string(batch) + ": " + done);
        ASSERT_EQ(gal_total_height(doc.ref(), false), cold_height) << "batch " << batch;
        ASSERT_EQ(split_groups(doc, lines), 0) << "batch " << batch;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "batch " << batch;
    }
}

// Format changes over ranges that reach the text's start or its end (the whole text, the first or
// the last paragraph, a caret at either end), of paragraph and of character formats, each laid
// out after the text was laid out before, equal a cold layout of the same text and formats.
TEST(GalScreenplayLayoutTest, FormatChangesReachingTheTextsEndsLayOutAsAColdLayout)
{
    const std::vector<int> kinds = screenplay_kinds(60);
    GalleyTestDocument doc(gal_attr_hide_hidden, true);
    write_screenplay(doc, kinds, 1500);
    lay_out(doc);
    const int64_t size = doc->text_size;
    ASSERT_GT(size, 200);
    struct Range {
        const char* name;
        int64_t start, end;
    };
    const Range ranges[] = {{"whole text", 0, size}, {"into the first paragraph", 0, 5},
        {"caret at the start", 0, 0}, {"from the last paragraph", size - 5, size}, {"caret at the end", size, size},
        {"from the middle to the end", size / 2, size}};
    for (int round = 0; round < 2; ++round) {
        for (const Range& range : ranges) {
            const gal_select_pair pair{range.start, range.end};
            std::string what = std::string(range.name) + (round == 0 ? ", paragraphs" : ", characters");
            if (round == 0) {
                par_info value = doc.plain_par();
                par_info mask;
                gal_fill_par_info(&mask, 0);
                value.left_indent = 36 + 12 * int64_t(&range - ranges);
                mask.left_indent = -1;
                gal_set_par_info(doc.ref(), &pair, &value, &mask, gal_draw_none);
            } else {
                style_info style = doc.plain_style();
                style_info style_mask;
                gal_fill_style_info(&style_mask, 0);
                style.point = (13 + int32_t(&range - ranges)) << 16;
                style_mask.point = -1;
                gal_set_style_info(doc.ref(), &pair, &style, &style_mask, gal_draw_none);
            }
            const std::vector<laid_line> lines = lay_out(doc);
            int64_t cold_height = 0;
            const std::vector<laid_line> fresh = cold_layout(doc, 1500, &cold_height);
            expect_same_lines(lines, fresh, what);
            ASSERT_EQ(gal_total_height(doc.ref(), false), cold_height) << what;
            ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
        }
    }
}

// Hidden text shown and hidden through the document's attribute: whole paragraphs (as an outline
// is hidden), words inside paragraphs that keep visible text, and words of a long paragraph across
// a page end. Only the lines of the hidden text are laid out again and the others move; each state
// equals a cold layout of it, also after switches without a layout between them and with an edit
// in the same batch.
TEST(GalScreenplayLayoutTest, ShowingOrHidingHiddenTextLaysOutAsAColdLayout)
{
    const std::vector<int> kinds = screenplay_kinds(400);
    GalleyTestDocument doc(0, true);
    const std::vector<int64_t> starts = write_screenplay(doc, kinds, 4000);
    const std::vector<laid_line> shown = lay_out(doc);
    ASSERT_GT(doc.block_count(), 6);

    style_info hidden = doc.plain_style();
    style_info mask;
    gal_fill_style_info(&mask, 0);
    hidden.styles[10] = -1;
    mask.styles[10] = -1;
    const auto hide = [&](int64_t start, int64_t end) {
        const gal_select_pair range{start, end};
        gal_set_style_info(doc.ref(), &range, &hidden, &mask, gal_draw_none);
    };
    const auto paragraph_end = [&](size_t i) { return i + 1 < starts.size() ? starts[i + 1] : doc->text_size; };
    // A paragraph whose lines lie on two pages: words on both sides of the page end.
    int64_t page_end = -1;
    for (size_t i = 1; i < shown.size() && page_end < 0; ++i) {
        const size_t p = size_t(std::upper_bound(starts.begin(), starts.end(), shown[i].offset) - starts.begin()) - 1;
        if (shown[i].repeat != shown[i - 1].repeat && shown[i].offset > starts[p] + 40 && shown[i].offset + 40 < paragraph_end(p))
            page_end = shown[i].offset;
    }
    ASSERT_GT(page_end, 0);
    hide(page_end - 30, page_end + 30);
    for (size_t i = 3; i < starts.size(); i += 23)
        hide(starts[i], paragraph_end(i));
    for (size_t i = 9; i < starts.size(); i += 31)
        if (paragraph_end(i) - starts[i] > 40)
            hide(starts[i] + 10, starts[i] + 30);

    const auto switch_hidden = [&] { gal_set_attributes(doc.ref(), gal_get_attributes(doc.ref()) ^ gal_attr_hide_hidden); };
    struct Round {
        const char* what;
        int switches;
        bool edit;
    };
    const Round rounds[] = {
        {"hidden", 1, false},
        {"shown again", 1, false},
        {"hidden, shown and hidden before one layout", 3, false},
        {"shown, with typing on the first page", 1, true},
        {"hidden, with typing on the first page", 1, true},
    };
    int64_t heights[2] = {0, 0};
    for (const Round& round : rounds) {
        if (round.edit)
            doc.insert(u"word word word word word word word word ", starts[1] + 5);
        for (int k = 0; k < round.switches; ++k)
            switch_hidden();
        const std::vector<laid_line> lines = lay_out(doc);
        int64_t cold_height = 0;
        const std::vector<laid_line> fresh = cold_layout(doc, 4000, &cold_height);
        expect_same_lines(lines, fresh, round.what);
        ASSERT_EQ(gal_total_height(doc.ref(), false), cold_height) << round.what;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << round.what;
        heights[(doc->attributes & gal_attr_hide_hidden) ? 1 : 0] = cold_height;
    }
    EXPECT_LT(heights[1], heights[0]) << "the hidden text takes no room";
}

TEST(GalScreenplayLayoutTest, TheLinesDoNotDependOnTheBlockSize)
{
    // Long prose paragraphs of 2,100 characters, more than the middle half of the smaller blocks:
    // blocks are cut at paragraph ends, and a line never ends at a cut.
    const std::vector<int> kinds = screenplay_kinds(400);
    GalleyTestDocument doc(0, true);
    write_screenplay(doc, kinds, 3000);
    const std::vector<laid_line> small = lay_out(doc);
    for (int64_t b = 0; b + 1 < doc.block_count(); ++b)
        EXPECT_EQ(doc.text()[size_t(doc.block(b)->end - 1)], u'\r') << "block " << b;
    EXPECT_EQ(split_groups(doc, small), 0);
    for (const int64_t limit : {int64_t(5000), int64_t(10240)})
        expect_same_lines(cold_layout(doc, limit), small, "block size " + std::to_string(limit));
    // Blocks shorter than the long paragraphs cut them: their rows go on across the cuts.
    for (const int64_t limit : {int64_t(300), int64_t(1000)})
        expect_same_lines(rows_of(cold_layout(doc, limit)), rows_of(small), "block size " + std::to_string(limit));
}

// A scene whose action is one paragraph of about 42,000 characters, at the dialogue's indents.
std::u16string long_paragraph_scene()
{
    std::u16string prose;
    for (int k = 0; prose.size() < 42000; ++k)
        prose += element_text(action, k);
    return std::u16string(element_text(heading, 0)) + u"\r" + prose + u"\r" + element_text(character, 0) + u"\r"
        + element_text(dialogue, 0);
}

// The scene's formats; the long paragraph aligned by `justification`.
void format_long_paragraph_scene(GalleyTestDocument& doc, int16_t justification = 0)
{
    const std::vector<int64_t> starts = paragraph_starts(doc.text());
    ASSERT_EQ(starts.size(), 4u);
    std::vector<par_info> formats = {element_par(doc, heading), element_par(doc, dialogue), element_par(doc, character),
        element_par(doc, dialogue)};
    formats[1].par_flags = 0;
    formats[1].justification = justification;
    format_paragraphs(doc, starts, formats);
}

// The lines of the document's text, character formats and exclusion (one rectangle) in one block,
// as the scene.
std::vector<laid_line> uncut_lines(GalleyTestDocument& doc, int16_t justification)
{
    GalleyTestDocument whole(doc->attributes & gal_attr_hide_hidden, true);
    prepare_pages(whole, gal_block_max_chars);
    if (!gal_empty_shape(doc->exclusion_area)) {
        rectangle figure{};
        gal_shape_bounds(doc->exclusion_area, &figure);
        gal_set_shape(whole->exclusion_area, &figure);
    }
    whole.insert(doc.text(), 0);
    gal_normalise_blocks(whole.rec());
    EXPECT_EQ(whole.block_count(), 1);
    copy_character_formats(doc, whole);
    format_long_paragraph_scene(whole, justification);
    return lay_out(whole);
}

// The rows of the text laid out in one block, as no cut reaches into its paragraphs.
std::vector<laid_line> uncut_rows(GalleyTestDocument& doc, int16_t justification = 0)
{
    return rows_of(uncut_lines(doc, justification));
}

// A paragraph longer than a block wraps as the same text in one block, however the blocks are
// cut: at several block limits, built at once or by two insertions, through an insertion that
// moves every line after it and the deletion that takes it out again; left-aligned, centred,
// right-aligned and justified (a row cut by a block end is aligned as one row, both its parts).
TEST(GalScreenplayLayoutTest, AParagraphLongerThanABlockWrapsAsInOneBlock)
{
    const std::u16string scene = long_paragraph_scene();
    for (const int16_t justification : {int16_t(0), int16_t(1), int16_t(2), int16_t(3)}) {
        for (const int64_t limit : {int64_t(300), int64_t(1000), int64_t(10240)}) {
            for (const bool in_two : {false, true}) {
                const std::string what = "alignment " + std::to_string(justification) + ", block limit " + std::to_string(limit)
                    + (in_two ? ", two insertions" : "");
                GalleyTestDocument doc(0, true);
                prepare_pages(doc, limit);
                if (in_two) {
                    doc.insert(scene.substr(0, 15001), 0);
                    doc.insert(scene.substr(15001), doc->text_size);
                } else {
                    doc.insert(scene, 0);
                }
                gal_normalise_blocks(doc.rec());
                ASSERT_GT(doc.block_count(), 3) << what;
                format_long_paragraph_scene(doc, justification);
                const std::vector<laid_line> laid = lay_out(doc);
                const std::vector<laid_line> whole = uncut_rows(doc, justification);
                expect_same_lines(rows_of(laid), whole, what);
                ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;

                // Words typed into the long paragraph near its start, laid out, and undone.
                const int64_t at = int64_t(scene.find(u"cold cup")) + 5;
                doc.set_caret(at);
                memory_ref record = nullptr;
                for (const char16_t key : std::u16string(u"and very ")) {
                    record = gal_prepare_undo(doc.ref(), 1, record);
                    gal_insert(doc.ref(), &key, 1, -1, gal_insert_key, 0, 0);
                }
                ASSERT_NE(record, nullptr) << what;
                expect_same_lines(rows_of(lay_out(doc)), uncut_rows(doc, justification), what + ", after typing");
                memory_ref redo = gal_undo(doc.ref(), record, 1, 0);
                ASSERT_EQ(doc.text(), scene) << what;
                expect_same_lines(rows_of(lay_out(doc)), whole, what + ", after the undo");
                ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
                gal_dispose_undo(record);
                gal_dispose_undo(redo);
            }
        }
    }
}

// Every segment of a layout whose rows block ends cut stands where the text's segment in one block
// stands: on the same page, with the same top, bottom and baseline.
void expect_same_heights(const std::vector<laid_line>& cut, const std::vector<laid_line>& whole, const std::string& what)
{
    for (const laid_line& segment : cut) {
        const auto after = std::upper_bound(whole.begin(), whole.end(), segment.offset,
            [](int64_t offset, const laid_line& line) { return offset < line.offset; });
        ASSERT_NE(after, whole.begin()) << what;
        const laid_line& same = *(after - 1);
        ASSERT_EQ(std::tie(segment.repeat, segment.top, segment.bottom, segment.descent),
            std::tie(same.repeat, same.top, same.bottom, same.descent))
            << what << ", segment at " << segment.offset << ": " << segment << " against " << same;
    }
}

// Lays the document out again and expects every row, and every segment's height, as the same text
// and formats in one block have them.
void expect_laid_out_as_in_one_block(GalleyTestDocument& doc, int16_t justification, const std::string& what)
{
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    const std::vector<laid_line> laid = lay_out(doc);
    const std::vector<laid_line> whole = uncut_lines(doc, justification);
    expect_same_lines(rows_of(laid), rows_of(whole), what);
    expect_same_heights(laid, whole, what);
    EXPECT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
}

// A row cut by a block end is as tall as its tallest part, on whichever side of the cut that
// lies: words with more room above and below them just after or just before every cut give every
// part of their row the row's height and baseline, and the rows below move down as in one block;
// a row that so grows past the bottom of its page moves whole to the next one; also after typing
// next to them.
TEST(GalScreenplayLayoutTest, ARowCutByABlockEndIsAsTallAsItsTallestPart)
{
    const std::u16string scene = long_paragraph_scene();
    for (const int16_t justification : {int16_t(0), int16_t(3)}) {
        for (const int64_t limit : {int64_t(300), int64_t(1000)}) {
            for (const bool after_cut : {true, false}) {
                const std::string what = "alignment " + std::to_string(justification) + ", block limit " + std::to_string(limit)
                    + (after_cut ? ", taller words after cuts" : ", taller words before cuts");
                GalleyTestDocument doc(0, true);
                prepare_pages(doc, limit);
                doc.insert(scene, 0);
                gal_normalise_blocks(doc.rec());
                format_long_paragraph_scene(doc, justification);
                style_info tall = doc.plain_style();
                tall.top_extra = 6;
                tall.bot_extra = 3;
                const int64_t tall_style = doc.add_style(tall);
                std::vector<int64_t> cuts;
                for (int64_t b = 1; b + 2 < doc.block_count(); b += 1)
                    cuts.push_back(doc.block(b)->begin);
                for (const int64_t at : cuts)
                    doc.format(after_cut ? at : at - 6, after_cut ? at + 6 : at, tall_style);
                expect_laid_out_as_in_one_block(doc, justification, what);

                doc.insert(u"word ", cuts[cuts.size() / 2] + 2);
                const std::vector<laid_line> typed = lay_out(doc);
                const std::vector<laid_line> typed_whole = uncut_lines(doc, justification);
                expect_same_lines(rows_of(typed), rows_of(typed_whole), what + ", after typing");
                expect_same_heights(typed, typed_whole, what + ", after typing");
                ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
            }
        }
    }
}

// Deletions leave blocks shorter than a row, and a row goes on through such a block into the
// next: it wraps, aligns and spaces as the same text in one block, in every alignment.
TEST(GalScreenplayLayoutTest, ARowGoingOnThroughABlockShorterThanItIsLaidOutAsInOneBlock)
{
    const std::u16string scene = long_paragraph_scene();
    for (const int16_t justification : {int16_t(0), int16_t(1), int16_t(2), int16_t(3)}) {
        const std::string what = "alignment " + std::to_string(justification);
        GalleyTestDocument doc(0, true);
        prepare_pages(doc, 300);
        doc.insert(scene, 0);
        gal_normalise_blocks(doc.rec());
        format_long_paragraph_scene(doc, justification);
        lay_out(doc);
        for (int64_t b = 10; b < 40; b += 3) {
            const text_block* block = doc.block(b);
            doc.remove(block->begin + 4 + b % 7, block->end - 3);
        }
        const std::vector<laid_line> laid = lay_out(doc);
        const std::vector<laid_line> whole = uncut_lines(doc, justification);
        expect_same_lines(rows_of(laid), rows_of(whole), what);
        expect_same_heights(laid, whole, what);
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
    }
}

// A row with tabs that a block end cuts goes on after the cut where the same row in one block
// does, the tabs before the cut and after it reaching the same stops, and it is aligned, centred
// or justified as that row (justified after its last tab). A tab right before a cut whose next
// word does not fit the row breaks the row before the tab, as in one block, also when typing
// makes that word longer or shorter.
TEST(GalScreenplayLayoutTest, ARowWithTabsCutByABlockEndIsLaidOutAsInOneBlock)
{
    std::u16string scene = long_paragraph_scene();
    int blanks = 0;
    for (size_t i = scene.find(u'\r'); i < scene.size(); ++i)
        if (scene[i] == u' ' && ++blanks % 7 == 0)
            scene[i] = u'\t';
    for (const int16_t justification : {int16_t(0), int16_t(1), int16_t(2), int16_t(3)})
    for (const int64_t limit : {int64_t(300), int64_t(1000), int64_t(10240)}) {
        const std::string what = "alignment " + std::to_string(justification) + ", block limit " + std::to_string(limit);
        GalleyTestDocument doc(0, true);
        prepare_pages(doc, limit);
        doc.insert(scene, 0);
        gal_normalise_blocks(doc.rec());
        format_long_paragraph_scene(doc, justification);
        int cut_after_tab = 0;
        int tab_at_cut = 0;
        for (int64_t b = 1; b < doc.block_count(); ++b) {
            const std::u16string::size_type tab = scene.rfind(u'\t', size_t(doc.block(b)->begin));
            cut_after_tab += tab != std::u16string::npos && doc.block(b)->begin - int64_t(tab) < 40 ? 1 : 0;
            tab_at_cut += scene[size_t(doc.block(b)->begin) - 1] == u'\t' ? 1 : 0;
        }
        EXPECT_GT(cut_after_tab, limit < 1000 ? 10 : 2) << what;
        EXPECT_GT(tab_at_cut, limit < 1000 ? 5 : 0) << what;
        expect_laid_out_as_in_one_block(doc, justification, what);

        // The word after each of the first cuts right after a tab made longer, then shorter.
        std::vector<int64_t> after_tabs;
        for (int64_t b = 1; b < doc.block_count() && after_tabs.size() < 4; ++b)
            if (doc.text()[size_t(doc.block(b)->begin) - 1] == u'\t')
                after_tabs.push_back(doc.block(b)->begin);
        ASSERT_FALSE(after_tabs.empty()) << what;
        for (auto k = after_tabs.rbegin(); k != after_tabs.rend(); ++k)
            doc.insert(u"unforeseeably", *k + 1);
        const std::vector<laid_line> longer = lay_out(doc);
        const std::vector<laid_line> longer_whole = uncut_lines(doc, justification);
        expect_same_lines(rows_of(longer), rows_of(longer_whole), what + ", longer words after tabs");
        expect_same_heights(longer, longer_whole, what + ", longer words after tabs");
        for (auto k = after_tabs.rbegin(); k != after_tabs.rend(); ++k)
            doc.remove(*k, *k + 12);
        const std::vector<laid_line> shorter = lay_out(doc);
        const std::vector<laid_line> shorter_whole = uncut_lines(doc, justification);
        expect_same_lines(rows_of(shorter), rows_of(shorter_whole), what + ", shorter words after tabs");
        expect_same_heights(shorter, shorter_whole, what + ", shorter words after tabs");
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
    }
}

// Hidden text just before, across and just after block ends leaves each row cut there as the same
// row in one block: as wide, as tall and aligned alike.
TEST(GalScreenplayLayoutTest, ARowWithHiddenTextCutByABlockEndIsLaidOutAsInOneBlock)
{
    const std::u16string scene = long_paragraph_scene();
    for (const int16_t justification : {int16_t(0), int16_t(1), int16_t(2), int16_t(3)}) {
        for (const int64_t limit : {int64_t(300), int64_t(1000)}) {
            const std::string what = "alignment " + std::to_string(justification) + ", block limit " + std::to_string(limit);
            GalleyTestDocument doc(gal_attr_hide_hidden, true);
            prepare_pages(doc, limit);
            doc.insert(scene, 0);
            gal_normalise_blocks(doc.rec());
            format_long_paragraph_scene(doc, justification);
            const int64_t hidden = doc.add_style(doc.style_with(10));
            std::vector<int64_t> cuts;
            for (int64_t b = 2; b + 2 < doc.block_count(); ++b)
                cuts.push_back(doc.block(b)->begin);
            for (size_t k = 0; k < cuts.size(); ++k) {
                const int64_t from = cuts[k] - (k % 3 == 0 ? 8 : k % 3 == 1 ? 4 : 0);
                doc.format(from, from + 8, hidden);
            }
            expect_laid_out_as_in_one_block(doc, justification, what);
        }
    }
}

// An exclusion in the margin, which no row reaches, or one that the rows reach at block cuts,
// beside them or amid them, leaves every row cut there laid out, spaced and aligned as the same
// row in one block (in each gap it goes into), in every alignment.
TEST(GalScreenplayLayoutTest, AnExclusionLeavesCutRowsAsInOneBlock)
{
    const std::u16string scene = long_paragraph_scene();
    struct figure_case {
        const char* what;
        rectangle figure;
    };
    const figure_case figures[] = {
        {"a figure in the margin", {{100, page_width - 40}, {600, page_width}}},
        {"a figure beside the rows", {{100, page_width - 150}, {600, page_width}}},
        {"a figure amid the rows", {{700, 200}, {1200, 260}}},
    };
    for (const figure_case& figure : figures) {
        for (const int16_t justification : {int16_t(0), int16_t(1), int16_t(2), int16_t(3)}) {
            for (const int64_t limit : {int64_t(300), int64_t(1000), int64_t(10240)}) {
                const std::string what = std::string(figure.what) + ", alignment " + std::to_string(justification)
                    + ", block limit " + std::to_string(limit);
                GalleyTestDocument doc(0, true);
                prepare_pages(doc, limit);
                gal_set_shape(doc->exclusion_area, &figure.figure);
                doc.insert(scene, 0);
                gal_normalise_blocks(doc.rec());
                format_long_paragraph_scene(doc, justification);
                const std::vector<laid_line> laid = lay_out(doc);
                const std::vector<laid_line> whole = uncut_lines(doc, justification);
                expect_same_lines(rows_of(laid), rows_of(whole), what);
                expect_same_heights(laid, whole, what);
                EXPECT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
            }
        }
    }
}

// The line around an offset is the whole row, however the blocks cut it: the line queries answer
// the same ranges as for the text in one block, and only the row's last segment ends the line.
TEST(GalScreenplayLayoutTest, ARowCutByABlockEndIsOneLineToTheLineQueries)
{
    const std::u16string scene = long_paragraph_scene();
    GalleyTestDocument whole(0, true);
    prepare_pages(whole, gal_block_max_chars);
    whole.insert(scene, 0);
    gal_normalise_blocks(whole.rec());
    format_long_paragraph_scene(whole);
    // The offsets where a segment that ends its line ends.
    const auto line_ends = [](const std::vector<laid_line>& lines) {
        std::vector<int64_t> ends;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].flags & gal_seg_line_end)
                ends.push_back(i + 1 < lines.size() ? lines[i + 1].offset : -1);
        return ends;
    };
    const std::vector<int64_t> whole_ends = line_ends(lay_out(whole));
    for (const int64_t limit : {int64_t(300), int64_t(1000)}) {
        GalleyTestDocument doc(0, true);
        prepare_pages(doc, limit);
        doc.insert(scene, 0);
        gal_normalise_blocks(doc.rec());
        ASSERT_GT(doc.block_count(), 30);
        format_long_paragraph_scene(doc);
        EXPECT_EQ(line_ends(lay_out(doc)), whole_ends) << "block limit " << limit;
        int cut = 0;
        for (int64_t b = 1; b < doc.block_count(); ++b) {
            // The characters on either side of each cut, and one further in.
            const int64_t at = doc.block(b)->begin;
            for (const int64_t offset : {at - 2, at - 1, at, at + 1}) {
                int64_t start = 0, end = 0, whole_start = 0, whole_end = 0;
                gal_char_info_at(doc.ref(), offset, &start, &end);
                gal_char_info_at(whole.ref(), offset, &whole_start, &whole_end);
                ASSERT_EQ(start, whole_start) << "block limit " << limit << ", offset " << offset;
                ASSERT_EQ(end, whole_end) << "block limit " << limit << ", offset " << offset;
                cut += start < at && end > at ? 1 : 0;
            }
        }
        EXPECT_GT(cut, 20) << "block limit " << limit << ": rows cut by a block end";
    }
}

// In a real font at several sizes, a row cut by a block end goes on where the same row in one
// block would: the same breaks and the same places, left-aligned, centred or justified.
TEST(GalScreenplayLayoutTest, ARowCutByABlockEndGoesOnAtItsMeasuredPlaceInARealFont)
{
    ASSERT_TRUE(GalleyTestFonts::Load());
    std::u16string prose;
    for (int k = 0; prose.size() < 9000; ++k)
        prose += element_text(action, k);
    for (const auto& [points, justification] : {std::pair{9, 0}, std::pair{11, 0}, std::pair{13, 0}, std::pair{11, 1},
             std::pair{13, 3}}) {
        std::vector<laid_line> whole;
        int64_t whole_count = 0;
        for (const int64_t limit : {int64_t(0), int64_t(300), int64_t(1000)}) {
            const std::string what = std::to_string(points) + " points, alignment " + std::to_string(justification)
                + ", block limit " + std::to_string(limit);
            GalleyFontDocument font_doc(u"Courier Scrivora", points, prose + u"\r", 432);
            GalleyTestDocument& doc = font_doc.doc();
            ASSERT_EQ(doc.block_count(), 1) << what;
            doc->attributes |= gal_attr_line_counts;
            if (justification != 0) {
                par_info par = *galley_record<par_info>(doc->pars, doc.par_index_at(0));
                par.justification = static_cast<int16_t>(justification);
                par.par_used_ctr = 0;
                par.par_maintenance = 0;
                doc.format_pars_as(0, doc->text_size, par);
            }
            if (limit > 0) {
                doc->globals->block_limit = limit;
                gal_normalise_blocks(doc.rec());
                ASSERT_GT(doc.block_count(), 8) << what;
            }
            gal_invalidate_range(doc.ref(), 0, doc->text_size);
            const std::vector<laid_line> rows = rows_of(lay_out(doc));
            // A row cut by a block end counts as one line.
            const int64_t count = gal_line_count(doc.ref());
            if (limit == 0) {
                whole = rows;
                whole_count = count;
            } else {
                expect_same_lines(rows, whole, what);
                EXPECT_EQ(count, whole_count) << what;
            }
            ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << what;
        }
        EXPECT_GT(whole.size(), 100u);
        EXPECT_GT(whole_count, 100);
    }
}

} // namespace screenplay_layout_test

