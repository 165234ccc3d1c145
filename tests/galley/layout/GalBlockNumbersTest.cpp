#include "galley/layout/GalLayoutTestLines.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The line and paragraph numbers each block stores, which drawing and the saved text read as they
// are: after any layout pass they count the lines and paragraphs of the blocks before, the blocks
// the pass left to be laid out later too.

namespace {

// Small blocks on pages that repeat, so that an edit moves the blocks after it.
void prepare(GalleyTestDocument& doc)
{
    doc->globals->block_limit = 300;
    set_page(doc, 20 * test_line_height, 2 * ten_chars, 24);
}

std::u16string script_text()
{
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += i % 7 == 0 ? u"EXT. STREET - DAY\r" : u"He walks on and on, never looking back.\r";
    return text;
}

// Every block whose stored numbers are not the sums of the counts stored before it.
std::string numbering_problems(const GalleyTestDocument& doc)
{
    std::ostringstream out;
    int64_t line = 0;
    int64_t par = 0;
    for (int64_t b = 0; b < doc.block_count(); ++b) {
        const text_block* block = doc.block(b);
        if (block->first_line != line || block->first_par != par)
            out << "block " << b << " numbered " << block->first_line << "/" << block->first_par << ", after " << line << "/"
                << par << "; ";
        line += block->line_count;
        par += block->par_count;
    }
    return out.str();
}

// The starts of the lines (or paragraphs) of a document, as its queries find them.
std::vector<int64_t> starts_of(GalleyTestDocument& doc, bool paragraphs)
{
    std::vector<int64_t> starts;
    const int64_t count = paragraphs ? gal_paragraph_count(doc.ref()) : gal_line_count(doc.ref());
    for (int64_t n = 1; n <= count; ++n) {
        int64_t start = -1;
        if (paragraphs)
            gal_paragraph_range(doc.ref(), n, &start, nullptr);
        else
            gal_line_range(doc.ref(), n, &start, nullptr);
        starts.push_back(start);
    }
    return starts;
}

// Every block of `doc` whose stored numbers differ from the lines and paragraphs a cold layout of
// the same text starts before the block's first character.
std::string cold_numbering_problems(GalleyTestDocument& doc)
{
    GalleyTestDocument cold(gal_attr_line_counts, true);
    prepare(cold);
    cold.insert(doc.text(), 0);
    gal_normalise_blocks(cold.rec());
    const std::vector<int64_t> lines = starts_of(cold, false);
    const std::vector<int64_t> pars = starts_of(cold, true);
    const auto before = [](const std::vector<int64_t>& starts, int64_t offset) {
        return int64_t(std::lower_bound(starts.begin(), starts.end(), offset) - starts.begin());
    };
    std::ostringstream out;
    for (int64_t b = 0; b < doc.block_count(); ++b) {
        const text_block* block = doc.block(b);
        const int64_t line = before(lines, block->begin);
        const int64_t par = before(pars, block->begin);
        if (block->first_line != line || block->first_par != par)
            out << "block " << b << " at " << block->begin << " numbered " << block->first_line << "/" << block->first_par
                << ", cold " << line << "/" << par << "; ";
    }
    return out.str();
}

} // namespace

TEST(GalBlockNumbersTest, AnEditThatChangesABlocksLineCountRenumbersTheBlocksAfterIt)
{
    // The edited block alone is laid out, as a keystroke lays it out: the blocks after it only
    // move, and are numbered on from its new count all the same.
    struct edit_case {
        const char* what;
        std::u16string text; // inserted, or empty to remove [at, at + removed)
        int64_t at;
        int64_t removed;
    };
    for (const edit_case& c : {edit_case{"a paragraph break", u"\r", 5, 0}, edit_case{"words that wrap", u" and on and on and on", 25, 0},
             edit_case{"a removed line", u"", 18, 40}, edit_case{"a page break", u"\x0C", 3, 0}}) {
        GalleyTestDocument doc(gal_attr_line_counts, true);
        prepare(doc);
        doc.insert(script_text(), 0);
        gal_normalise_blocks(doc.rec());
        ASSERT_GT(doc.block_count(), 3) << c.what;
        lay_out(doc);
        ASSERT_EQ(numbering_problems(doc), "") << c.what;
        const int64_t lines_before = doc.block(0)->line_count;
        if (c.text.empty())
            doc.remove(c.at, c.at + c.removed);
        else
            doc.insert(c.text, c.at);
        gal_rebuild_lines_at(doc.rec(), c.at, false);
        ASSERT_NE(doc.block(0)->line_count, lines_before) << c.what;
        ASSERT_TRUE(doc.block(1)->flags & gal_block_moved) << c.what;
        EXPECT_EQ(numbering_problems(doc), "") << c.what;
        EXPECT_EQ(cold_numbering_problems(doc), "") << c.what;
    }
}

TEST(GalBlockNumbersTest, RandomEditsNumberTheBlocksAsAColdLayout)
{
    // Random edits at a fixed seed, each laid out as a keystroke lays out its block and then as
    // a whole; the stored numbers follow the counts after each pass and, laid out whole, equal
    // those of a cold layout of the same text.
    GalleyTestDocument doc(gal_attr_line_counts, true);
    prepare(doc);
    doc.insert(script_text(), 0);
    gal_normalise_blocks(doc.rec());
    lay_out(doc);
    std::mt19937 random(4321);
    const std::u16string pieces[] = {u"x", u" ", u"word ", u"\r", u"\x0C", u"\t", u"and on and on "};
    for (int step = 0; step < 80; ++step) {
        const int64_t size = doc->text_size;
        int64_t at = 0;
        if (random() % 3 != 0 || size < 20) {
            at = int64_t(random() % uint32_t(size + 1));
            doc.insert(pieces[random() % 7], at);
        } else {
            at = int64_t(random() % uint32_t(size - 8));
            doc.remove(at, at + 1 + int64_t(random() % 12));
        }
        if (step % 10 == 0)
            gal_normalise_blocks(doc.rec());
        gal_rebuild_lines_at(doc.rec(), at, false);
        ASSERT_EQ(numbering_problems(doc), "") << "step " << step << ", the edited block laid out";
        lay_out(doc);
        ASSERT_EQ(numbering_problems(doc), "") << "step " << step;
        ASSERT_EQ(cold_numbering_problems(doc), "") << "step " << step;
    }
}
