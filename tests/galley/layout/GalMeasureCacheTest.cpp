/*
 * Exercises the cache that keeps a text block's measured character positions, from claiming and
 * releasing entries to keeping positions right across edits. Most tests go through
 * block_positions, which takes a block's positions, copies them and releases them, so the entry is
 * idle but still filled when the next call or edit comes. Expected values are multiples of
 * gal_test_advance, the fixed width of a character, and a count of measurer calls tells a cached
 * answer from a new measurement.
 */
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The positions of a block, taken and released again.
std::vector<float> block_positions(GalleyTestDocument& doc, int64_t index = 0)
{
    // A block of n characters has n + 1 positions: entry i is where character i starts and the
    // last entry is the block's width. The values are copied before the release, since p points
    // into memory that is given back there.
    auto* block = const_cast<text_block*>(doc.block(index));
    memory_ref positions = nullptr;
    memory_ref classes = nullptr;
    const float* p = gal_block_positions(doc.rec(), block, &positions, &classes, nullptr);
    std::vector<float> out(p, p + (block->end - block->begin) + 1);
    gal_release_positions(doc.rec(), positions, classes);
    return out;
}

// A measurer whose advance is the style's char_width.
int64_t width_measure(galley_rec*, style_walk* walk, const char16_t*, int64_t length, int64_t, float* positions,
    uint16_t*, int64_t, int64_t, int64_t, int64_t)
{
    // positions[0] belongs to the caller and is the base for the rest, so the loop starts at 1.
    // The returned width leaves that base out.
    for (int64_t i = 1; i <= length; ++i)
        positions[i] = positions[0] + float(walk->style->char_width) * float(i);
    return walk->style->char_width * length;
}

// Fills in just the range, which is enough to claim an entry without measuring text. The callers
// space the blocks ten apart, so no two share the begin that an entry records.
text_block fake_block(int64_t begin)
{
    text_block block{};
    block.begin = begin;
    block.end = begin + 10;
    return block;
}

} // namespace

TEST(GalMeasureCacheTest, MeasuresABlockOnce)
{
    GalleyTestDocument doc(0, true);
    doc.insert(u"Hello world", 0);
    const int64_t before = gal_test_fixed_measure_calls();
    const std::vector<float> first = block_positions(doc);
    const int64_t after_first = gal_test_fixed_measure_calls();
    EXPECT_GT(after_first, before);
    EXPECT_EQ(block_positions(doc), first);
    // The count has not moved since the first call, so the second set of positions came from the
    // cache.
    EXPECT_EQ(gal_test_fixed_measure_calls(), after_first);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_EQ(first[11], 11 * gal_test_advance);
}

TEST(GalMeasureCacheTest, ClaimsFreeEntriesThenIdleOnes)
{
    GalleyTestDocument doc(0, true);
    std::vector<text_block> blocks{fake_block(0), fake_block(10), fake_block(20), fake_block(30)};
    int64_t slots[4] = {-1, -1, -1, -1};
    memory_ref held[4] = {};
    for (int i = 0; i < 3; ++i)
        held[i] = gal_cache_entry(doc.rec(), &blocks[i], &slots[i], nullptr, false, true);
    EXPECT_EQ(slots[0], 0);
    EXPECT_EQ(slots[2], 2);
    // All in use: a fourth block finds no slot, and a lookup of a block not cached finds nothing.
    EXPECT_EQ(gal_cache_entry(doc.rec(), &blocks[3], &slots[3], nullptr, false, true), nullptr);
    EXPECT_EQ(gal_cache_entry(doc.rec(), &blocks[3], nullptr, nullptr, true, false), nullptr);
    // Releasing makes entry 1 idle, not empty. The fourth block may then take it over, and the
    // entry's begin changes from 10 to 30.
    gal_release_positions(doc.rec(), held[1], nullptr);
    held[3] = gal_cache_entry(doc.rec(), &blocks[3], &slots[3], nullptr, false, true);
    EXPECT_EQ(slots[3], 1);
    EXPECT_EQ(doc->globals->caches[1].begin, 30);
    for (int i : {0, 2, 3})
        gal_release_positions(doc.rec(), held[i], nullptr);
    // Entries 0 and 1 are idle now but still belong to blocks, while 2 is emptied. The next claim
    // takes 2, which shows that an empty entry is preferred to evicting an idle one.
    gal_clear_cache_entry(doc.rec(), 2);
    held[1] = gal_cache_entry(doc.rec(), &blocks[1], &slots[1], nullptr, false, true);
    EXPECT_EQ(slots[1], 2);
    gal_release_positions(doc.rec(), held[1], nullptr);

    // With every entry held, a block is measured outside the cache and freed on release.
    GalleyTestDocument text(0, true);
    text.insert(u"abc", 0);
    for (int i = 0; i < 3; ++i)
        held[i] = gal_cache_entry(text.rec(), &blocks[i], nullptr, nullptr, false, true);
    // Counted while the three entries are held, so that any reference the uncached measurement
    // leaves behind would show as a difference.
    const int64_t live = text.engine().live_refs();
    EXPECT_EQ(block_positions(text)[3], 3 * gal_test_advance);
    EXPECT_EQ(text.engine().live_refs(), live);
    for (int i = 0; i < 3; ++i)
        gal_release_positions(text.rec(), held[i], nullptr);
}

TEST(GalMeasureCacheTest, ChunkLimitFollowsTheWidthOfW)
{
    GalleyTestDocument doc(0, true);
    doc.insert(u"abc", 0);
    // The expected limits fit 32500 divided by the width, rounded down and capped at 4096: 100
    // gives 325, 8 gives 4062 (from 4062.5), and 5 would give 6500 but stops at the cap.
    for (auto [width, limit] : {std::pair<int64_t, int64_t>{100, 325}, {5, 4096}, {8, 4062}}) {
        style_info style = doc.plain_style();
        style.procs.measure = width_measure;
        style.char_width = width;
        style_walk walk{};
        walk.style = &style;
        EXPECT_EQ(gal_measure_chunk_limit(doc.rec(), &walk), limit) << width;
    }
}

TEST(GalMeasureCacheTest, EditsMoveLaterPositionsByTheExactDifference)
{
    GalleyTestDocument doc(0, true);
    doc.insert(u"abcdefgh", 0);
    // Fills the cache first, so that the insertion meets positions already measured for the old
    // text.
    block_positions(doc);
    doc.insert(u"XYZ", 4);
    const std::vector<float> edited = block_positions(doc);
    ASSERT_EQ(edited.size(), 12u);
    for (size_t i = 0; i < edited.size(); ++i)
        EXPECT_EQ(edited[i], float(i) * gal_test_advance) << i;

    // Deleting at the end moves no other position.
    doc.remove(9, 11);
    const std::vector<float> shorter = block_positions(doc);
    ASSERT_EQ(shorter.size(), 10u);
    for (size_t i = 0; i < shorter.size(); ++i)
        EXPECT_EQ(shorter[i], float(i) * gal_test_advance) << i;
}

TEST(GalMeasureCacheTest, RandomEditsEqualAFreshMeasure)
{
    // Widths that are not binary fractions would make any whole-number shift drift at once; the
    // fixed advance keeps sums exact, so equality is the test.
    GalleyTestDocument doc(0, true);
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"INT. HOUSE - NIGHT\rShe waits. ";
    doc.insert(text, 0);
    // The fixed seed repeats the same edits on every run, so a reported step number can be
    // reproduced.
    std::mt19937 random(2026);
    for (int step = 0; step < 200; ++step) {
        block_positions(doc);
        const int64_t size = doc->text_size;
        if (random() % 3 != 0 || size < 10) {
            const int64_t at = int64_t(random() % uint32_t(size + 1));
            const std::u16string piece = random() % 2 ? u"x" : u"word ";
            doc.insert(piece, at);
        } else {
            // Deletion needs at least ten characters. The start is at most size - 6 and at most
            // four characters go, so the range ends inside the text.
            const int64_t at = int64_t(random() % uint32_t(size - 5));
            doc.remove(at, at + 1 + int64_t(random() % 4));
        }
        GalleyTestDocument cold(0, true);
        cold.insert(doc.text(), 0);
        // Must hold before the loop, which uses the same block index in both documents.
        ASSERT_EQ(doc.block_count(), cold.block_count());
        for (int64_t b = 0; b < doc.block_count(); ++b)
            ASSERT_EQ(block_positions(doc, b), block_positions(cold, b)) << "step " << step << ", block " << b;
        ASSERT_EQ(GalleyDocumentProblems(doc.ref()), "") << "step " << step;
    }
}

TEST(GalMeasureCacheTest, HiddenTextTakesNoRoom)
{
    GalleyTestDocument doc(gal_attr_hide_hidden, true);
    doc.insert(u"abcdef", 0);
    doc.format_as(2, 4, doc.style_with(10));
    const std::vector<float> positions = block_positions(doc);
    EXPECT_EQ(positions[2], 2 * gal_test_advance);
    EXPECT_EQ(positions[3], positions[2]);
    EXPECT_EQ(positions[4], positions[2]);
    EXPECT_EQ(positions[6], 4 * gal_test_advance);

    memory_ref segment_positions = nullptr;
    point_start segment{};
    // The segment starts at "e", after the hidden text. Its positions count from its own start, so
    // entry 2 is two advances, not the four it has in the block. The caller disposes of the
    // returned memory.
    segment.offset = 4;
    segment_positions = gal_measure_segment(doc.rec(), const_cast<text_block*>(doc.block(0)), &segment, 2, 0, 0);
    EXPECT_EQ(galley_record<float>(segment_positions)[2], 2 * gal_test_advance);
    gal_dispose_memory(segment_positions);
}
